#include "spreadsheet/fixture.h"

#include "support/scratch.h"

namespace tesk::test {
namespace {

using testing::ElementsAre;

constexpr const char* kCloseWorkbook = "Workbook.Close(short 0, _, _)";

TEST(SpreadsheetSession, WithoutTheApplicationInitFailsAndSoDoesASecond)
{
    Session session;
    EXPECT_EQ(session.Release(1), S_OK);
    EXPECT_EQ(session.Init(0, 0), CO_E_CLASSSTRING);
    EXPECT_EQ(session.Init(0, 0), E_FAIL);
    EXPECT_EQ(session.NewFile(), kNoObject);

    short count = 0;
    EXPECT_EQ(session.GetSheetsCount(count), kNoObject);
    EXPECT_EQ(count, -1);
}

TEST(SpreadsheetSession, InitStartsOneInstanceAndReleaseAllowsAnother)
{
    CheckedApplication application;
    Session session;
    application.startOutcome = kInjected;
    EXPECT_EQ(session.Init(0, 1), kInjected);
    application.startOutcome = S_OK;
    EXPECT_EQ(session.Init(0, 1), E_FAIL);
    EXPECT_EQ(session.Release(1), S_OK);

    EXPECT_EQ(session.Init(0, 1), S_OK);
    EXPECT_EQ(session.Init(1, 0), S_OK);
    EXPECT_EQ(application.starts, 1);
    EXPECT_THAT(application.journal,
                ElementsAre("Application.Hwnd", "Application.Visible = 0", "Application.DisplayAlerts = 1",
                            "Application.Workbooks", "Application.UserControl = bool 0"));
}

TEST(SpreadsheetSession, InitNeedsNeitherTheWindowNorUserControl)
{
    const HRESULT outcomes[] = {S_OK, kInjected, kInjected, kInjected, S_OK};
    for (std::size_t index = 0; index < std::size(outcomes); ++index) {
        CheckedApplication application;
        Session session;
        application.failCall(index + 1);
        EXPECT_EQ(session.Init(0, 0), outcomes[index]) << index;
        EXPECT_EQ(session.Init(0, 0), SUCCEEDED(outcomes[index]) ? S_OK : E_FAIL) << index;
        session.Release(1);
        EXPECT_TRUE(application.hasQuit);
    }
}

TEST(SpreadsheetSession, OnlyAnInstanceThatItStartedIsAskedToQuit)
{
    const Calls everything = {kCloseWorkbook, "Workbooks.Close()", "Application.Quit()"};
    const struct {
        bool isRunning;
        int visible, closeAll, starts;
        Calls farewell;
    } cases[] = {
        {true, 1, 1, 0, {kCloseWorkbook}}, {true, 1, 0, 0, {}},  {true, 0, 1, 1, everything},
        {false, 1, 1, 1, everything},      {false, 0, 0, 1, {}},
    };
    for (const auto& each : cases) {
        CheckedApplication application;
        application.isRunning = each.isRunning;
        Session session;
        EXPECT_EQ(session.Init(each.visible, 1), S_OK);
        EXPECT_EQ(session.NewFile(), S_OK);
        application.journal.clear();
        application.fail(".");

        EXPECT_EQ(session.Release(each.closeAll), S_OK);
        EXPECT_EQ(application.starts, each.starts);
        EXPECT_EQ(application.journal, each.farewell);
        EXPECT_EQ(application.references(), 0);
    }
}

TEST(SpreadsheetSession, TheDestructorClosesEverything)
{
    CheckedApplication application;
    Session().Init(0, 0);
    EXPECT_TRUE(application.hasQuit);
}

TEST(SpreadsheetSession, AnExceptionFromTheServerIsAFailure)
{
    OpenSheet scene;
    scene.application.intercept = [](const std::string&) -> std::optional<Answer> { throw 1; };
    EXPECT_EQ(scene.session.SetItem(1, 1, "a"), E_FAIL);
}

TEST(SpreadsheetSession, AWorkbookIsSavedAndOpenedAgain)
{
    OpenSheet scene;
    Session& session = scene.session;
    EXPECT_EQ(session.SetItem(1, 2, "first"), S_OK);
    EXPECT_EQ(session.SaveAs("book"), S_OK);
    EXPECT_EQ(session.SaveCopyAs("copy"), S_OK);
    EXPECT_EQ(session.SetItem(1, 2, "second"), S_OK);
    EXPECT_EQ(session.Save(), S_OK);

    std::string text;
    EXPECT_EQ(session.Open("absent"), DISP_E_EXCEPTION);
    EXPECT_EQ(session.Open("copy"), S_OK);
    EXPECT_EQ(session.GetItem(1, 2, text), S_OK);
    EXPECT_EQ(text, "second") << "the selection stays in the former workbook";
    EXPECT_EQ(session.GetSheet("Sheet1"), S_OK);
    EXPECT_EQ(session.GetItem(1, 2, text), S_OK);
    EXPECT_EQ(text, "first");
    EXPECT_EQ(readFile("book"), "workbook\n[Sheet1]\n1 2 second\n");
}

TEST(SpreadsheetSession, AFailedSaveLeavesTheWorkbookMarkedAsUnsaved)
{
    OpenSheet scene;
    scene.application.fail("Save()");
    EXPECT_EQ(scene.session.Save(), kInjected);
    EXPECT_THAT(scene.application.takeJournal(),
                ElementsAre("Workbook.Saved = bool 1", "Workbook.Save()", "Workbook.Saved = bool 0"));

    scene.application.fail("Saved");
    EXPECT_EQ(scene.session.Save(), kInjected);
    EXPECT_THAT(scene.application.journal, ElementsAre("Workbook.Saved = bool 1"));
}

} // namespace
} // namespace tesk::test
