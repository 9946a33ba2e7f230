// The environment of the test's process, as the library sees it.
#pragma once

#include "support/import_patch.h"
#include "tesk/tools/paths.h"

#include <cstdlib>
#include <list>
#include <string>

namespace tesk::test {

/// Sets an environment variable; an empty value removes it.
inline void setVariable(const std::string& name, const std::string& value)
{
    static std::list<std::string> settings; // the runtime may keep the text itself
    putenv(settings.emplace_back(value.empty() && !kIsWindows ? name : name + "=" + value).data());
}

/// The full Windows path of something in the current folder, or of that folder.
inline std::string fullPath(const std::string& path = ".")
{
    char full[512] = "";
    YkPathReal(0, path.c_str(), full, sizeof full);
    return full;
}

} // namespace tesk::test
