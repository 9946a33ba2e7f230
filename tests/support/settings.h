#pragma once

#include "support/scratch.h"
#include "tesk/tools/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace tesk::test {

/// Makes `lines` the only settings.
inline void loadSettings(const std::string& lines)
{
    writeFile("_config", lines);
    ASSERT_EQ(YkAcmLoad(), 0);
}

inline std::string setting(const std::string& key)
{
    char value[2048];
    return YkConfigString(key.c_str(), sizeof value, value) == 0 ? value : "missing";
}

} // namespace tesk::test
