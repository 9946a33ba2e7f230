#include "support/clock.h"
#include "support/code_page.h"
#include "support/environment.h"
#include "support/fake_host.h"
#include "support/installation.h"
#include "support/scratch.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PathText : public testing::Test {
protected:
    void SetUp() override
    {
        startTools();
        useCodePage(kJapanese);
    }

private:
    TickingClock clock_;
};

TEST_F(PathText, IsJoinedWithOneBackslash)
{
    for (const auto& [given, ended] : {std::pair("a", "a\\"), {"a\\", "a\\"}, {JP_TABLE, JP_TABLE "\\"}}) {
        char path[8];
        YkStrCpy(path, given, sizeof path);
        YkPathAddDelim(path);
        EXPECT_STREQ(path, ended);

        YkStrCpy(path, given, sizeof path);
        EXPECT_EQ(YkPathCompose(path, sizeof path, "name", 1), 0);
        EXPECT_EQ(path, ended + std::string("name"));
    }
    char mixed[] = "a/" JP_TABLE "/b";
    EXPECT_EQ(YkPathCheck(mixed), nullptr);
    EXPECT_STREQ(mixed, "a\\" JP_TABLE "\\b");
}

TEST_F(PathText, ThatDoesNotFitIsRefused)
{
    char path[40] = "folder";
    const std::string name(33, 'n');
    EXPECT_EQ(YkPathCompose(path, sizeof path, name.c_str(), 0), 1);
    EXPECT_THAT(takeHostTexts(), IsEmpty());
    EXPECT_EQ(YkPathCompose(path, sizeof path, name.c_str(), 1), 1);
    EXPECT_THAT(takeHostTexts(), ElementsAre("The path \"folder\\" + name.substr(0, 22) +
                                             " ...\" is longer than 39 characters."));
    EXPECT_STREQ(path, "folder");
    EXPECT_EQ(YkPathCompose(path, sizeof path, name.c_str() + 1, 1), 0);
}

TEST_F(PathText, HasANameAndADirectory)
{
    const struct {
        const char* path;
        int size;
        const char *name, *directory;
        bool isLogged;
    } cases[] = {{"D:\\a\\b.txt", 10, "b.txt", "D:\\a", false},
                 {"D:\\a\\b.txt", 6, "b.txt", "D:\\a", false},
                 {"D:\\a\\b.txt", 5, "", "", false},
                 {"D:\\a\\b.txt", 4, "", "", true},
                 {"a\\", 10, "", "a", false},
                 {"a\\..", 10, "..", "a", false},
                 {"..", 10, "", ".\\", false},
                 {"abcd", 3, "", ".\\", true},
                 {JP_TABLE "x", 10, JP_TABLE "x", ".\\", false}};
    for (const auto& [path, size, name, directory, isLogged] : cases) {
        SCOPED_TRACE(testing::Message() << path << " into " << size);
        std::vector<char> out(size, '#');
        EXPECT_EQ(YkPathName(path, size, out.data()), *name == '\0');
        EXPECT_STREQ(out.data(), name);
        EXPECT_EQ(takeAlerts(), std::vector<int>(isLogged, 56));
        YkPathDir(path, out.data(), size);
        EXPECT_STREQ(out.data(), directory);
    }
}

TEST_F(PathText, SplitsIntoFourParts)
{
    const auto split = [](const char* path) {
        char drive[3], directory[256], name[256], extension[256];
        YkPathSplit(path, drive, directory, name, extension);
        return std::vector<std::string>{drive, directory, name, extension};
    };
    EXPECT_THAT(split("D:\\a.b/c.tar.gz"), ElementsAre("D:", "\\a.b/", "c.tar", ".gz"));
    EXPECT_THAT(split("a.b\\" JP_TABLE), ElementsAre("", "a.b\\", JP_TABLE, ""));
    EXPECT_THAT(split("D:.x"), ElementsAre("D:", "", "", ".x"));
    YkPathSplit("a", nullptr, nullptr, nullptr, nullptr);
}

TEST_F(PathText, ExpandsTheTildeAndVariables)
{
    setVariable("HOME", "H:\\home");
    setVariable("USERPROFILE", "U:\\profile");
    setVariable("TESK_PART", "$HOME");
    const struct {
        const char *path, *expanded;
        bool isComplete;
    } cases[] = {{"", ".", true},
                 {"~/x", "H:\\home\\x", true},
                 {"~bob\\x\\~", "U:\\profile\\x\\~", true},
                 {"a$TESK_PART/$HOME", "a$HOME\\H:\\home", true},
                 {"$TESK_UNSET\\y\\$HOME", "$TESK_UNSET\\y\\H:\\home", false},
                 {"c$\\y", "c$\\y", false},
                 {"$HOME\\$HOME\\$HOME\\$HOME", "H:\\home\\H:\\home\\H:\\home\\H", false}};
    for (const auto& [path, expanded, isComplete] : cases) {
        char out[26];
        EXPECT_EQ(YkPathExpand(path, out, sizeof out), isComplete ? out : nullptr) << path;
        EXPECT_STREQ(out, expanded);
    }
}

TEST_F(PathText, IsMadeAbsoluteWithoutAskingTheDisk)
{
    char here[256];
    ASSERT_EQ(YkPathReal(1, "", here, sizeof here), 0);
    EXPECT_THAT(here, testing::EndsWith("\\" + std::filesystem::current_path().filename().string()));
    setVariable("TESK_PART", "sub");
    const std::pair<std::string, std::string> cases[] = {
        {"a/./b/../$TESK_PART/", here + std::string("\\a\\sub\\")},
        {JP_TABLE "\\..\\" JP_TABLE, here + std::string("\\" JP_TABLE)},
        {"Q:/a//b/../../..", "Q:\\"},
        {"//server/share/a/../b", R"(\\server\share\b)"}};
    for (const auto& [path, absolute] : cases) {
        char out[256];
        EXPECT_EQ(YkPathReal(1, path.c_str(), out, sizeof out), 0);
        EXPECT_EQ(out, absolute);
        YkStrCpy(out, path.c_str(), sizeof out);
        EXPECT_EQ(YkPathReal2(out, sizeof out), 0);
        EXPECT_EQ(out, absolute);
    }
    EXPECT_THAT(takeAlerts(), IsEmpty());

    char out[256];
    EXPECT_EQ(YkPathReal(0, "C:\\$TESK_UNSET", out, sizeof out), 0);
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_EQ(YkPathReal2(out, sizeof out), 0);
    EXPECT_STREQ(out, "C:\\$TESK_UNSET");
    EXPECT_THAT(takeAlerts(), ElementsAre(44));
}

TEST_F(PathText, AnAbsoluteFormThatIsCutIsAFailure)
{
    char out[1024] = "x";
    EXPECT_EQ(YkPathReal2(out, 4), 1);
    EXPECT_EQ(YkPathReal(1, "Q:\\abc", out, 6), 1);
    EXPECT_EQ(YkPathReal(1, "Q:\\abc", out, 7), 0);

    const std::string longest = "Q:\\" + std::string(252, 'n');
    EXPECT_EQ(YkPathReal(1, longest.c_str(), out, sizeof out), 0);
    EXPECT_EQ(YkPathReal(1, (longest + 'n').c_str(), out, sizeof out), 1);
    EXPECT_EQ(YkPathReal(1, std::string(5000, 'n').c_str(), out, sizeof out), 1);

    // Cut short, this path would fold into another name.
    std::string folding = "Q:\\";
    while (folding.size() < 1200) folding += "a\\..\\";
    folding += "name";
    const int result = YkPathReal(1, folding.c_str(), out, sizeof out);
    EXPECT_TRUE(result == 1 || std::string_view(out) == "Q:\\name") << result << ' ' << out;

    const std::string relative(250, 'n');
    EXPECT_EQ(yk_realpath(relative.c_str(), out, sizeof out), relative);
}

} // namespace
} // namespace tesk::test
