#include "tesk/tools/posix.h"

#include "support/code_page.h"
#include "support/import_patch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#if __has_include(<fnmatch.h>)
#include <fnmatch.h>
#endif

namespace tesk::test {
namespace {

TEST(Patterns, MatchAsTheFlagsSay)
{
    const struct {
        const char *pattern, *text;
        int flags;
        bool matches;
    } cases[] = {
        {"**.x", "a.b.x", 0, true},
        {"a?", "a", 0, false},
        {"*??", "a", 0, false},
        {"", "", 0, true},
        {"[a-c][!a-c][^x]", "bdy", 0, true},
        {"[]a]", "]", 0, true},
        {"[a-]", "-", 0, true},
        {"[a", "[a", 0, false},
        {"\\*", "*", 0, true},
        {"\\*", "a", 0, false},
        {"a\\", "a\\", 0, false},
        {"a\\*", "a\\b", 2, true},
        {"*", "a\\b", 0, true},
        {"*", "a\\b", 1, false},
        {"a?b", "a\\b", 1, false},
        {"*\\\\*", "a\\b", 1, true},
        {"[a\\]", "a", 3, false},
        {"[a\\]", "\\", 2, true},
        {"*", ".a", 4, false},
        {"[.]a", ".a", 4, false},
        {".*", ".a", 4, true},
        {"a\\*", "a\\.b", 6, true},
        {"a\\*", "a\\.b", 7, false},
        {"a*", "ab\\c", 9, true},
        {"a", "ab\\c", 8, false},
        {"A[B-D]", "ac", 16, true},
        {"A", "a", 0, false},
        {"?", JP_TABLE, 1, true},
        {JP_TABLE "*", JP_TABLE "x", 0, true},
        {"*\\", JP_TABLE, 2, false},
        {"[" JP_TABLE "]", JP_TABLE, 1, true},
    };
    useCodePage(kJapanese);
    for (const auto& [pattern, text, flags, matches] : cases)
        EXPECT_EQ(yk_fnmatch(pattern, text, flags), !matches)
            << pattern << " on " << text << " with " << flags;
}

TEST(Patterns, AgreeWithTheSystemsOnRandomTexts)
{
#if __has_include(<fnmatch.h>)
    std::minstd_rand random;
    const auto draw = [&](std::initializer_list<const char*> pieces) {
        std::string text;
        for (auto count = random() % 7; count > 0; --count) text += pieces.begin()[random() % pieces.size()];
        return text;
    };
    const auto withBackslashes = [](std::string text) {
        std::ranges::replace(text, '/', '\\');
        return text;
    };
    for (int round = 0; round < 200000; ++round) {
        const std::string pattern = draw({"a", "B", ".", "/", "*", "*", "?"});
        const std::string text = draw({"a", "b", ".", "/"});
        const int flags = static_cast<int>(random() % 32) | YK_FNM_NOESCAPE;
        ASSERT_EQ(yk_fnmatch(withBackslashes(pattern).c_str(), withBackslashes(text).c_str(), flags),
                  fnmatch(pattern.c_str(), text.c_str(), flags))
            << pattern << " on " << text << " with " << flags;
    }
#else
    GTEST_SKIP() << "this system has no fnmatch to compare with";
#endif
}

TEST(Patterns, ManyStarsDoNotTakeForever)
{
    std::string pattern;
    for (int star = 0; star < 200; ++star) pattern += "*a";
    EXPECT_EQ(yk_fnmatch((pattern + "b").c_str(), std::string(2000, 'a').c_str(), 0), 1);
}

TEST(PosixFunctions, BasenameAndDirnameSplitAtTheLastBackslash)
{
    const struct {
        const char *path, *directory, *base;
    } cases[] = {{"a\\b\\c", "a\\b", "c"}, {"a\\b\\", "a", "b"}, {"name", "name", "name"},
                 {"\\a", "", "a"},         {"", "", ""},         {"a\\" JP_TABLE, "a", JP_TABLE}};
    useCodePage(kJapanese);
    for (const auto& [path, directory, base] : cases) {
        EXPECT_STREQ(yk_dirname(std::string(path).data()), directory);
        EXPECT_STREQ(yk_basename(std::string(path).data()), base);
    }
}

TEST(PosixFunctions, TheTimeComesInWholeMilliseconds)
{
    using namespace std::chrono;
    const auto now = [] { return floor<milliseconds>(system_clock::now().time_since_epoch()); };
    for (const int zone : {1, 2, 0}) {
        YsTimeval time{};
        const auto before = now();
        EXPECT_EQ(yk_gettimeofday(&time, zone != 0 ? &zone : nullptr), 0);
        const microseconds read = seconds(time.tv_sec) + microseconds(time.tv_usec);
        EXPECT_TRUE(before <= read && read <= now());
        EXPECT_EQ(time.tv_usec % 1000, 0);
    }
}

TEST(PosixFunctions, UnameDescribesWindowsAndNothingElse)
{
    YsUtsname system{};
    ASSERT_EQ(yk_uname(&system), kIsWindows ? 1 : -1);
    if (!kIsWindows) return;
    EXPECT_STREQ(system.sysname, "WindowsNT");
    EXPECT_STRNE(system.nodename, "");
    EXPECT_THAT(system.release, testing::HasSubstr("."));
    EXPECT_THAT(system.version, testing::StartsWith("Build "));
    EXPECT_THAT(system.machine, testing::EndsWith("86"));
}

} // namespace
} // namespace tesk::test
