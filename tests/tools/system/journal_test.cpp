#include "tesk/tools_api.h"

#include "support/fake_host.h"
#include "support/installation.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

using testing::ElementsAre;

std::string lines(std::initializer_list<const char*> texts)
{
    std::string joined;
    for (const char* text : texts) joined += text + std::string(kIsWindows ? "\r\r\n" : "\r\n");
    return joined;
}

void journal(const std::string& path, const char* line)
{
    EXPECT_EQ(YkJnlPathSet(path.c_str()), 0);
    EXPECT_EQ(YkJnlPrint(line), 0);
}

TEST(Journal, ReplacesAFileOnceAndThenContinuesIt)
{
    writeFile("a.txt", "of another session");
    journal("a.txt", "one %s");
    journal("a.txt", "");
    journal("b.txt", "other");
    journal(".\\A.TXT", "three");
    EXPECT_EQ(YkJnlPrint(nullptr), 0);
    EXPECT_EQ(readFile("a.txt"), lines({"one %s", "", "three"}));
    EXPECT_EQ(readFile("b.txt"), lines({"other"}));

    YkJnlExit();
    EXPECT_EQ(YkJnlPrint("lost"), 0);
    journal("a.txt", "anew");
    EXPECT_EQ(readFile("a.txt"), lines({"anew"}));
}

TEST(Journal, ABlankPathEndsItUnlessTheHostObjects)
{
    journal("a.txt", "one");
    setHostFunction(41, [] { return 1; });
    journal(" ", "kept");
    setHostFunction(41, [] { return 0; });
    journal("", "lost");
    EXPECT_EQ(readFile("a.txt"), lines({"one", "kept"}));
}

TEST(Journal, ABadPathLeavesThePreviousJournal)
{
    startTools();
    journal("a.txt", "one");
    EXPECT_EQ(YkJnlPathSet(std::string(256, 'x').c_str()), 1);
    EXPECT_EQ(YkJnlPathSet("absent\\b.txt"), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(55, 65));
    EXPECT_EQ(YkJnlPathSet(std::string(250, 'x').c_str()), 1) << "its absolute form is too long";

    YkJnlPrint("two");
    EXPECT_EQ(readFile("a.txt"), lines({"one", "two"}));
}

TEST(Journal, ALineThatDoesNotReachTheFileFails)
{
    std::filesystem::create_directory("a.txt");
    YkJnlPathSet("a.txt");
    EXPECT_EQ(YkJnlPrint("unopened"), 1);
    std::filesystem::remove("a.txt");
    EXPECT_EQ(YkJnlPrint("tried again"), 0);
    {
        const ImportPatch full(
            "fwrite", +[] { return std::size_t{0}; });
        EXPECT_EQ(YkJnlPrint("unwritten"), 1);
    }
    const ImportPatch full(
        "fclose", +[](std::FILE* file) { return std::fclose(file) - 1; });
    EXPECT_EQ(YkJnlPrint("unclosed"), 1);
}

TEST(Journal, RemembersAThousandAndOneFiles)
{
    startTools();
    for (int number = 1; number <= 1001; ++number) journal(std::to_string(number), "first");
    testing::internal::CaptureStderr();
    journal("1002", "first");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::StartsWith(YkMsg(YkToolsMsgID(), 100)));

    journal("1001", "second");
    journal("1002", "second");
    EXPECT_EQ(readFile("1001"), lines({"first", "second"}));
    EXPECT_EQ(readFile("1002"), lines({"second"}));
}

} // namespace
} // namespace tesk::test
