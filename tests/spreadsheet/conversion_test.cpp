/*
 * Runs YkExcelConvert against a checked application and holds it to its result, to the calls in
 * the journal and to the files it leaves. The fixture puts a table in in.csv and a former target
 * in "book", so that a failed conversion can be shown to have changed neither. The whole listing
 * of the current folder is compared, which catches files left over from setting the former target
 * aside; the folder must therefore hold nothing else when a test starts.
 */
#include "spreadsheet/fixture.h"

#include "support/scratch.h"

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr const char* kTable = "a,b\n1,2\n";

std::vector<std::string> filesHere()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    return names;
}

class SpreadsheetConversion : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile("in.csv", kTable);
        writeFile("book", "former");
    }

    void expectTargetAsItWas()
    {
        EXPECT_EQ(readFile("book"), "former");
        EXPECT_THAT(filesHere(), UnorderedElementsAre("in.csv", "book"));
    }
};

TEST_F(SpreadsheetConversion, ATableGoesIntoAWorkbookAndBack)
{
    CheckedApplication application;
    // An application that is already running is not to be used: the count of starts at the end is
    // 2, one for each conversion.
    application.isRunning = true;
    // Takes the first name under which the former book would be set aside, so the conversion has
    // to find another and leave this file alone.
    writeFile("book.old1", "another's");

    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 0);
    EXPECT_THAT(application.takeJournal(),
                ElementsAre("Application.Visible = 0", "Application.DisplayAlerts = 0",
                            "Application.Workbooks", "Workbooks.Open('in.csv')",
                            "Workbook.SaveAs('book', -4143, _, _, _, _, 3, _, _, _, 0)",
                            "Application.Quit()"));

    // The table stays the second argument and the workbook the third in both directions; the first
    // argument decides which of them is written.
    EXPECT_EQ(YkExcelConvert(5, "out.csv", "book"), 0);
    EXPECT_EQ(readFile("out.csv"), kTable);
    EXPECT_EQ(readFile("book.old1"), "another's");
    EXPECT_THAT(filesHere(), UnorderedElementsAre("in.csv", "book", "book.old1", "out.csv"));
    EXPECT_EQ(application.starts, 2);
}

TEST_F(SpreadsheetConversion, EachReasonNotToStartHasItsResult)
{
    // No application exists yet at this point, which gives -1. One that exists but fails to start
    // gives -2.
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), -1);

    CheckedApplication application;
    application.startOutcome = kInjected;
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), -2);
    // The start would still fail with -2, so a result of 1 shows that the arguments are refused
    // before a start is tried.
    EXPECT_EQ(YkExcelConvert(-1, "in.csv", "book"), 1);
    EXPECT_EQ(YkExcelConvert(0, "", "book"), 1);
    EXPECT_EQ(YkExcelConvert(1, nullptr, "book"), 1);
    EXPECT_EQ(YkExcelConvert(1, "in.csv", ""), 1);
    EXPECT_EQ(YkExcelConvert(0, "in.csv", nullptr), 1);
    expectTargetAsItWas();
}

TEST_F(SpreadsheetConversion, AFailedCallLeavesTheTargetAndStillQuits)
{
    // Visible, DisplayAlerts, Workbooks, Open and SaveAs.
    constexpr std::size_t kCallsBeforeQuit = 5;
    for (std::size_t number = 1; number <= kCallsBeforeQuit; ++number) {
        CheckedApplication application;
        application.failCall(number);
        EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
        // The failed call is followed by Quit and nothing else: with call 3 failing, the journal
        // has four entries.
        EXPECT_EQ(application.journal.size(), number + 1);
        EXPECT_TRUE(application.hasQuit);
        expectTargetAsItWas();
    }
    CheckedApplication application;
    // By now the workbook is saved, so a failing Quit does not change the result.
    application.fail("Quit");
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 0);
}

TEST_F(SpreadsheetConversion, TheTargetGivesWayOnlyToAWholeSuccessor)
{
    CheckedApplication application;
    // Leaves half a file at the target and then fails the save. An empty optional lets the other
    // calls take their usual course.
    application.intercept = [](const std::string& call) -> std::optional<Answer> {
        if (call.find("SaveAs") == std::string::npos) return std::nullopt;
        writeFile("book", "half");
        return Failure();
    };
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
    expectTargetAsItWas();

    application.answer("SaveAs", Datum()); // as if into a folder of its own
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
    expectTargetAsItWas();

    // Without a former target there is nothing to put back, and a save that left no file is still
    // a failure.
    fs::remove("book");
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
    EXPECT_THAT(filesHere(), UnorderedElementsAre("in.csv"));
}

TEST_F(SpreadsheetConversion, ADirectoryMadeAtTheTargetIsNoSave)
{
    CheckedApplication application;
    application.intercept = [](const std::string& call) -> std::optional<Answer> {
        if (call.find("SaveAs") == std::string::npos) return std::nullopt;
        fs::create_directory("book");
        return Datum();
    };
    // The former target, set aside, cannot come back over the directory.
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
    EXPECT_TRUE(fs::is_directory("book"));
    EXPECT_EQ(readFile("book.old1"), "former");
    EXPECT_THAT(filesHere(), UnorderedElementsAre("in.csv", "book", "book.old1"));

    // Removes the directory, which is empty, and the file set aside, so that the second round has
    // no former target to keep.
    fs::remove("book");
    fs::remove("book.old1");
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "book"), 1);
    EXPECT_TRUE(fs::is_directory("book"));
    EXPECT_THAT(filesHere(), UnorderedElementsAre("in.csv", "book"));
}

TEST_F(SpreadsheetConversion, ADirectoryOrAProtectedFileIsNotMovedOutOfTheWay)
{
    CheckedApplication application;
    const auto convertOverProtectedBook = [] {
        fs::permissions("book", fs::perms::owner_read);
        const int result = YkExcelConvert(0, "in.csv", "book");
        // Given back at once, since the file is used again in the next round.
        fs::permissions("book", fs::perms::owner_all);
        return result;
    };
    EXPECT_EQ(convertOverProtectedBook(), 1);
    expectTargetAsItWas();

    // A save that went elsewhere leaves the file standing, and is no success.
    application.answer("SaveAs", Datum());
    EXPECT_EQ(convertOverProtectedBook(), 1);
    expectTargetAsItWas();

    // A directory as the target is refused and stays in its place.
    fs::create_directory("folder");
    EXPECT_EQ(YkExcelConvert(0, "in.csv", "folder"), 1);
    EXPECT_TRUE(fs::is_directory("folder"));
}

} // namespace
} // namespace tesk::test
