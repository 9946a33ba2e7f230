#pragma once

#include "support/fake_host.h"
#include "tesk/tools/language.h"

#include <filesystem>
#include <string>

namespace tesk::test {

/// Makes the folder that marks a language as installed, for as long as the root is the current folder.
inline void installLanguage(const std::string& locale)
{
    std::filesystem::create_directories("languages/" + locale + "/text");
}

/// Installs and chooses a language, which then stays for the rest of the process.
inline void useLanguage(const std::string& locale)
{
    installLanguage(locale);
    printedBy([&] { ASSERT_EQ(YkLangSet(locale.c_str()), 0); });
}

} // namespace tesk::test
