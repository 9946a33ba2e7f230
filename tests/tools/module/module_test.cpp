/*
 * Checks how the Tools module starts, resets its globals, reads its settings and stops, and what
 * it tells about its version. The state in question is global: ids, hooks, debug values and the
 * banner text. Tests therefore disturb it first and then look at what a step restores. Functions
 * set by number stand in for the host and record the state at the moment they are called, which
 * reveals the order of the steps.
 */
#include "support/fake_host.h"
#include "support/installation.h"
#include "support/settings.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <regex>

using namespace tesk::test;
using testing::ElementsAre;

namespace {

TEST(ToolsModule, StartingSetsTheIdsTheHooksAndTheGlobals)
{
    EXPECT_TRUE(YkToolsErrID() == -1 && YkToolsMsgID() == -1);
    EXPECT_TRUE(!YkEscStart && !YkEscCheck && !YkEscEnd && YgPageSize == 0 && !YgToolsDbgFileDesc);

    // The profiler functions can be looked up before the start, unlike VerNum below.
    EXPECT_EQ(YkSymGetFcnNoErr("YkFunctionProfilerOn"), reinterpret_cast<void*>(YkFunctionProfilerOn));
    EXPECT_EQ(YkSymGetFcnNoErr("YkFunctionProfilerOff"), reinterpret_cast<void*>(YkFunctionProfilerOff));

    startTools();
    EXPECT_TRUE(YkToolsErrID() == 0 && YkToolsMsgID() == 0);
    EXPECT_TRUE(YkEscStart == YkEscFnStart && YkEscCheck == YkEscFnCheck && YkEscEnd == YkEscFnEnd);
    EXPECT_EQ(YgPageSize, 8184);
    EXPECT_EQ(YgToolsDbgFileDesc, stderr);
    EXPECT_EQ(YkSymGetFcn("VerNum"), reinterpret_cast<void*>(VerNum));
    EXPECT_EQ(YkSymGetFcn("f_report"), reinterpret_cast<void*>(f_report));
}

TEST(ToolsModule, TheHostIsCalledAfterTheSettingsAndBeforeTheHooks)
{
    startTools();
    loadSettings("Yk.EscapeCount=7");
    // Values unlike the defaults, so that each reset can be seen.
    YgMsgGuiIsUp = YgToolsDbgGroup = YgToolsDbgLevel = YgDbgDisplayLevel = 1;
    YgLblMethod = YgDefaultLblMethod = 1;
    YgDbgFopenMode[0] = 'a';
    YgCompanyCopyRight[0] = '\0';

    // Static because the host function must be a plain function pointer and so cannot capture.
    static std::vector<int> seen;
    setHostFunction(115, [] {
        seen.insert(seen.end(), {YgMsgGuiIsUp, YgEscapeCnt, YgLblMethod, YgDefaultLblMethod, YgToolsDbgLevel,
                                 YgCompanyCopyRight[0] != '\0'});
        // The host spoils three values that are set after its call. They must come out restored.
        YkEscCheck = nullptr;
        YkEscCnt = 5;
        YgDbgDisplayLoc = 0;
    });
    EXPECT_EQ(YkToolsGlobal(0, nullptr), 0);
    // When the host is called, the GUI flag, the label methods and the banner are already reset
    // and the setting of 7 is read. The debug level is still the old 1.
    EXPECT_THAT(seen, ElementsAre(0, 7, 10, 10, 1, 1));
    EXPECT_TRUE(YkEscCheck == YkEscFnCheck && YkEscCnt == 0);
    EXPECT_TRUE(YgToolsDbgGroup == 0 && YgToolsDbgLevel == 0 && YgDbgDisplayLevel == 0 &&
                YgDbgDisplayLoc == 1);
    EXPECT_STREQ(YgDbgFopenMode, "w");
}

TEST(ToolsModule, AMissingFileEndsTheStart)
{
    writeFile("text/Tools.MSG", "0,x\n");
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkToolsInit(0, nullptr), 1); }),
              "Unable to access error file Tools.ALERT.\n");
    // The alert file is loaded first, so without it the message file is not reached although it
    // exists.
    EXPECT_EQ(YkToolsMsgID(), -1);

    std::filesystem::rename("text/Tools.MSG", "text/Tools.ALERT");
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkToolsInit(0, nullptr), 1); }),
              "Unable to load message file Tools.MSG.\n");
    // The error id of the half-finished start stays, but the later steps have not run.
    EXPECT_TRUE(YkToolsErrID() == 0 && YgPageSize == 0 && !YkSymGetFcnNoErr("VerNum"));
}

TEST(ToolsModule, AnEmptyMessageFileGivesABlankBanner)
{
    writeFile("text/Tools.MSG", "");
    startTools();
    EXPECT_EQ(YkToolsMsgID(), -1);
    EXPECT_STREQ(YgCompanyCopyRight, " \n \n \n \n \n ");
}

// Lines without a number are counted from 0, so the long one is message 185. The banner takes
// messages 174 to 178 and then that one. The first five fill 25 characters, line ends included,
// and the rest is cut so that the whole is 1023 long.
TEST(ToolsModule, TheBannerIsSixMessagesCutToFit)
{
    std::string messages;
    for (int index = 0; index < 185; ++index) messages += ",%" + std::to_string(index) + "\n";
    writeFile("text/Tools.MSG", messages + "," + std::string(2000, 'x'));
    startTools();
    EXPECT_EQ(YgCompanyCopyRight, "%174\n%175\n%176\n%177\n%178\n" + std::string(1023 - 25, 'x'));
}

TEST(ToolsModule, AMissingOrUnreadableSettingLeavesItsGlobal)
{
    // The steps build on one another: a setting that is absent or unreadable keeps the value of
    // the step before. The escape count is held between 1 and 1000, so 5000 gives 1000 and 0 gives
    // 1. The numbers stand for the latest revision, the emergency backup and the escape count.
    const std::pair<std::string, std::vector<int>> steps[] = {
        {"Other=1", {0, 0, 500}},
        {"Yk.LatestRev=y\nYk.EmergencyBackup=Yes\nYk.EscapeCount=5000", {1, 1, 1000}},
        {"Yk.LatestRev=maybe", {1, 1, 1000}},
        {"Yk.LatestRev=N\nYk.EscapeCount=0", {0, 1, 1}},
        {"Yk.EmergencyBackup=no\nR5.EscapeCount=200", {0, 0, 200}},
    };
    for (const auto& [lines, expected] : steps) {
        loadSettings(lines);
        EXPECT_EQ(YkToolsCfgInit(), 0);
        EXPECT_EQ((std::vector{YgGetLatestRev, YgEmergencyBackup, YgEscapeCnt}), expected) << lines;
    }
}

TEST(ToolsModule, StoppingReportsPendingErrorsAndKeepsOnlyTheSettingsAndIds)
{
    loadSettings("Yk.SessionJournal=journal.txt");
    startTools();
    YkJnlPrint("before");
    char folder[] = "somewhere\\";
    YkPathSet(folder);
    std::FILE* open = f_open("_config", "r");
    // Leaves an error pending, which the exit must hand to the host.
    YkErrInt(64, 3);
    // Empties the record, so that the calls found below come from the exit.
    takeHostCalls();

    EXPECT_EQ(YkToolsExit(), 0);
    EXPECT_THAT(takeHostCalls(), testing::Contains("EsReport(, 0, 0)"));
    EXPECT_EQ(YkErrCnt() + YkPathLogged(folder), 0);
    // The file is still open, but the exit has dropped the list of open files. It is closed at the
    // end of the test.
    EXPECT_EQ(printedBy(f_report), "");
    YkJnlPrint("after");
    EXPECT_THAT(readFile("journal.txt"),
                testing::AllOf(testing::HasSubstr("before"), Not(testing::HasSubstr("after"))));
    // The id outlives the exit while the texts behind it are gone, so a lookup gives a blank.
    EXPECT_STREQ(YkMsg(YkToolsMsgID(), 174), " ");
    EXPECT_TRUE(YkToolsErrID() == 0 && YkToolsMsgID() == 0);
    EXPECT_EQ(setting("Yk.SessionJournal"), "journal.txt");
    f_close(open);
}

TEST(Version, TheHostIsAskedAnewEachTime)
{
    EXPECT_TRUE(std::regex_match(GetVerNum(), std::regex(R"(VERNUM:\d\d/\d\d/\d{4}\(\d+ \w+\))")))
        << GetVerNum();
    EXPECT_EQ(VerNum() + NqVersionLessThan(3000) + NqQaTestIsActive(), 0);

    // Compares pointers, not characters: the host must be given YgVerNum itself.
    setHostFunction(71, [](const char* text) { return text == YgVerNum ? 42 : -1; });
    setHostFunction(231, [](int version) { return version - 2500; });
    int isTesting = 3;
    BaseSetVariable(13, &isTesting);
    EXPECT_EQ(VerNum(), 42);
    EXPECT_EQ(NqVersionLessThan(3000), 500);
    EXPECT_EQ(NqQaTestIsActive(), 3);
}

} // namespace
