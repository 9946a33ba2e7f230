// What each method says to the application, and what it does when any one of those calls goes wrong.
#include "spreadsheet/fixture.h"

#include "support/scratch.h"

namespace tesk::test {
namespace {

/// Places for whatever a method gives back.
struct Outputs {
    // Written by the rows of kMethods through o. No test reads these values back except where a
    // row puts them into its own expression; the tests look at the status and the journal.
    LONG a = 0, b = 0, c = 0, d = 0;
    double x = 0, y = 0;
    short count = 0;
    bool flag = false;
    std::string text;
    Font font;
};

// One row of the tables below. The source text names the row in a test's messages, run makes the
// call on whichever session it is given, and calls is the journal to expect, in order.
struct Method {
    const char* source;
    HRESULT (*run)(Session& s, Outputs& o);

    /// The journal. When a call fails the method gives that failure, unless the call is marked: after '~'
    /// it gives S_OK, and after '!' E_FAIL.
    Calls calls;
};

// Gives the first two initializers of a Method, so that the braces after it in a row fill calls.
// The argument is pasted after "s.", so it must begin with a member of Session, but it may go on
// as a larger expression: GetHasFormula(3, 2) ? S_OK : kInjected turns a yes or no into a status.
// The lambda captures nothing, as it has to for a plain function pointer, and therefore reaches
// the places for results only through o.
#define METHOD(call) #call, [](Session & s, [[maybe_unused]] Outputs & o) -> HRESULT { return s.call; }

// The first list is taken by value and extended, so the shared constants below can be joined again
// and again without changing.
Calls operator+(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The font for the SetFontFormat row. Only what is set here differs from a default Font; the row's
// vertical alignment of -4108 and its font name come from the defaults. An underline of 1 here is
// expected to reach the application as 2.
Font styled()
{
    Font font;
    font.size = 10.3;
    font.colorIndex = 5;
    font.color = 255;
    font.horizontalAlignment = -4131;
    font.bold = font.underline = 1;
    return font;
}

char numberFormat[] = "0.00";

// What GetSheet and AddAsheet do after picking a sheet: they ask for its numbers of rows and
// columns, with Cells fetched anew for each. The calls bear no mark, so a sheet that cannot be
// measured makes the whole method fail.
const Calls kMeasuring = {"Sheet1.Cells", "Cells.Rows",    "Cells.Rows.Count",
                          "Sheet1.Cells", "Cells.Columns", "Cells.Columns.Count"};
// Row first, then column. The same cell appears as R3C2 in the answers and as 'B3' where a method
// asks for a Range by name.
const Calls kCell = {"Sheet1.Cells", "Cells.Item(3, 2)"};
// The scene has B2:B3 in use, hence R2C2:R3C2. Row gives 2 and Count gives 2, from which the last
// row in use is 2 + 2 - 1 = 3.
const Calls kUsedRows = {"Sheet1.UsedRange", "R2C2:R3C2.Rows", "R2C2:R3C2.Rows.Row", "R2C2:R3C2.Rows.Count"};
const Calls kUsedColumns = {"Sheet1.UsedRange", "R2C2:R3C2.Columns", "R2C2:R3C2.Columns.Column",
                            "R2C2:R3C2.Columns.Count"};

/// Both go on for as many lines as the number of the last one in use, and so beyond it.
const Calls kFittingRows =
    kUsedRows + Calls{"R2C2:R3C2.Rows",  "~R2C2:R3C2.Rows.Item(1)", "~R2C2.WrapText = 1",
                      "~R2C2.AutoFit()", "~R2C2:R3C2.Rows.Item(2)", "~R3C2.WrapText = 1",
                      "~R3C2.AutoFit()", "~R2C2:R3C2.Rows.Item(3)", "~R4C2.WrapText = 1",
                      "~R4C2.AutoFit()"};
// Here the first column in use is 2 and there is one, so the last is 2 and two items are fitted.
// Items count from the start of the used range: Item(1) is column 2 and Item(2) is column 3. For
// the rows the last is 3, which makes three items, rows 2, 3 and 4. Note the order too: a column
// is fitted before its text is wrapped, a row after.
const Calls kFittingColumns =
    kUsedColumns + Calls{"R2C2:R3C2.Columns",       "~R2C2:R3C2.Columns.Item(1)", "~R2C2:R3C2.AutoFit()",
                         "~R2C2:R3C2.WrapText = 1", "~R2C2:R3C2.Columns.Item(2)", "~R2C3:R3C3.AutoFit()",
                         "~R2C3:R3C3.WrapText = 1"};

// The table that most tests here walk through. The order of a row's calls matters, because a call
// is made to fail by its position. The lists joined into it must be defined above it, since these
// objects are initialized in the order of their definition. Values are given as the application
// sees them: SetUserControl(0x1'FFFF) arrives as bool -1, which is the low sixteen bits, 0xFFFF,
// read as a signed number. A new row needs at least one call, as a test below looks at the first
// one.
const Method kMethods[] = {
    {METHOD(SetUserControl(0x1'FFFF)), {"Application.UserControl = bool -1"}},
    {METHOD(NewFile()), {"Workbooks.Add(?)", "Workbook.Worksheets"}},
    {METHOD(AttachFile("in.csv")), {"Workbooks.Add('in.csv')", "Workbook.Worksheets"}},
    {METHOD(Open("in.csv")),
     {"Workbooks.Open('in.csv', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", "Workbook.Worksheets"}},
    {METHOD(SaveAs("out")), {"Workbook.SaveAs('out', ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"}},
    {METHOD(SaveCopyAs("out")), {"Workbook.SaveCopyAs('out')"}},
    {METHOD(Save()), {"Workbook.Saved = bool 1", "Workbook.Save()"}},

    {METHOD(AddSheets(2)), {"Worksheets.Add(_, _, 2, _)"}},
    {METHOD(AddAsheet("New")),
     Calls{"~Workbook.Worksheets", "~Worksheets.Item('New')", "Worksheets.Add()", "Sheet2.Name = 'New'",
           "Workbook.Worksheets", "Worksheets.Item('New')", "New.Cells", "Cells.Rows", "Cells.Rows.Count",
           "New.Cells", "Cells.Columns", "Cells.Columns.Count"}},
    {METHOD(GetSheetsCount(o.count)), {"Workbook.Worksheets", "Worksheets.Count"}},
    {METHOD(GetSheet("Sheet1")), Calls{"Workbook.Worksheets", "Worksheets.Item('Sheet1')"} + kMeasuring},
    {METHOD(GetSheet(short{1})), Calls{"Workbook.Worksheets", "Worksheets.Item(1)"} + kMeasuring},
    {METHOD(GetCurSheetName(o.text)), {"Sheet1.Name"}},
    {METHOD(SetCurSheetName("Parts")), {"Sheet1.Name = 'Parts'"}},

    {METHOD(GetRowsCount(&o.a, &o.b, 0)), kUsedRows},
    {METHOD(GetColumnsCount(&o.a, &o.b, 0)), kUsedColumns},
    {METHOD(GetRowsCount(&o.a, 1)), {"!Sheet1.Cells", "!Cells.Rows", "!Cells.Rows.Row", "!Cells.Rows.Count"}},
    {METHOD(GetColumnsCount(&o.a, 1)),
     {"!Sheet1.Cells", "!Cells.Columns", "!Cells.Columns.Column", "!Cells.Columns.Count"}},
    {METHOD(InsertRow(3)), {"Sheet1.Cells", "Cells.Item(3, 1)", "R3C1.EntireRow", "R3.Insert(3, 1)"}},
    {METHOD(MergeCells(3, 2, 5, 4)),
     {"Sheet1.Range('B3', 'D5')", "~R3C2:R5C4.Merge(0)", "R3C2:R5C4.MergeCells = 1"}},
    {METHOD(GetMergeCells(3, 2, o.flag, o.a, o.b, o.c, o.d)),
     kCell + Calls{"R3C2.MergeCells", "R3C2.MergeArea", "R3C2:R4C4.Row", "R3C2:R4C4.Column", "R3C2:R4C4.Rows",
                   "R3C2:R4C4.Rows.Count", "R3C2:R4C4.Columns", "R3C2:R4C4.Columns.Count"}},

    {METHOD(GetItem(3, 2, o.text)), kCell + Calls{"R3C2.Text"}},
    {METHOD(GetFormula(3, 2, o.text)), kCell + Calls{"R3C2.Formula"}},
    {METHOD(GetHasFormula(3, 2) ? S_OK : kInjected), kCell + Calls{"R3C2.HasFormula"}},
    {METHOD(GetValue(3, 2, o.x)), kCell + Calls{"R3C2.Value"}},
    {METHOD(SetItem(3, 2, "")), {"Sheet1.Cells", "Cells.Item(3, 2) = ''"}},
    {METHOD(ClearData(3, 2)), kCell + Calls{"R3C2.Clear()"}},
    {METHOD(ClearData(0, 3)), {"Sheet1.Columns", "Sheet1.Columns.Item(3)", "C3.Clear()"}},
    {METHOD(ClearData(4, -1)), {"Sheet1.Rows", "Sheet1.Rows.Item(4, ?)", "R4.Clear()"}},
    {METHOD(ClearData(0, 0)), {"Sheet1.Cells", "Cells.Clear()"}},

    {METHOD(GetFontFormat(3, 2, 3, 2, o.font, kWholeFont)),
     {"Sheet1.Range('B3', 'B3')", "~R3C2.HorizontalAlignment", "~R3C2.VerticalAlignment", "!R3C2.Font",
      "!R3C2.Font.Size", "!R3C2.Font.Color", "!R3C2.Font.Name", "!R3C2.Font.Bold", "!R3C2.Font.Italic",
      "!R3C2.Font.Underline"}},
    {METHOD(GetCharactersFontFormat(3, 2, 4, 5, o.font, 0x1E)),
     {"~Sheet1.Cells", "~Cells.Item(3, 2)", "~R3C2.Characters(4, 5)", "!R3C2.Characters.Font",
      "!R3C2.Characters.Font.Bold"}},
    {METHOD(SetFontFormat(3, 2, 3, 2, styled(), kWholeFont)),
     {"~Sheet1.Range('B3', 'B3')", "~R3C2.HorizontalAlignment = -4131", "~R3C2.VerticalAlignment = -4108",
      "R3C2.Font", "R3C2.Font.Size = double 10.3", "R3C2.Font.ColorIndex = short 5", "R3C2.Font.Color = 255",
      "R3C2.Font.Underline = 2", "R3C2.Font.Bold = 1", "R3C2.Font.Italic = 0",
      "R3C2.Font.Name = 'YK Simplex Roman'"}},
    {METHOD(SetCharactersFontFormat(3, 2, 4, 5, Font(), 0x18C)),
     {"~Sheet1.Cells", "~Cells.Item(3, 2)", "~R3C2.Characters(4, 5)", "R3C2.Characters.Font",
      "R3C2.Characters.Font.ColorIndex = short -4105"}},
    {METHOD(SetCellFormat(3, 2, 5, 4, numberFormat)),
     {"~Sheet1.Range('B3', 'D5')", "R3C2:R5C4.NumberFormatLocal = '0.00'"}},
    {METHOD(SetCellsBord(1, 1, 2, 2, 1, 2, -4105)),
     {"Sheet1.Range('A1', 'B2')", "R1C1:R2C2.BorderAround(short 1, 2, -4105, _)"}},

    {METHOD(GetCellSize(3, 2, o.x, o.y)), {"Sheet1.Range('B3', 'B3')", "R3C2.RowHeight", "R3C2.ColumnWidth"}},
    {METHOD(SetCellSize(3, 2, 20, 12.5)),
     {"Sheet1.Range('B3', 'B3')", "R3C2.RowHeight = double 20", "R3C2.ColumnWidth = double 12.5"}},
    {METHOD(GetPosition(3, 2, o.x, o.y)), {"Sheet1.Range('B3', 'B3')", "R3C2.Left", "R3C2.Top"}},
    {METHOD(GetRowHeight(4, o.x)), {"Sheet1.Rows", "Sheet1.Rows.Item(4, ?)", "R4.RowHeight"}},
    {METHOD(GetColumnWidth(3, o.x)), {"Sheet1.Columns", "Sheet1.Columns.Item(3, ?)", "C3.ColumnWidth"}},
    {METHOD(SetRowHeight(4, 0)), {"Sheet1.Rows", "Sheet1.Rows.Item(4)", "R4.RowHeight = double 0"}},
    {METHOD(SetColumnWidth(3, 12.5)),
     {"Sheet1.Columns", "Sheet1.Columns.Item(3)", "C3.ColumnWidth = double 12.5"}},
    {METHOD(SetRowHeight(2, -1)),
     kUsedRows + Calls{"R2C2:R3C2.Rows", "~R2C2:R3C2.Rows.Item(2)", "~R3C2.WrapText = 1", "~R3C2.AutoFit()"}},
    {METHOD(SetColumnWidth(3, -1)), kUsedColumns + Calls{"R2C2:R3C2.Columns"}},
    {METHOD(SetColumnWidth(0, -1)), kFittingColumns},
    {METHOD(SetWrapText(0, 0)), {"Sheet1.UsedRange", "R2C2:R3C2.WrapText = 1"}},
    {METHOD(SetWrapText(1, 0)), kFittingColumns},
    {METHOD(SetWrapText(0, 1)), kFittingRows},
    {METHOD(SetWrapText(1, 1)), kFittingColumns + kFittingRows},
    {METHOD(AddPicture(3, 2, "a.png")),
     {"Sheet1.Range('B3', 'B3')", "R3C2.Left", "R3C2.Top", "Sheet1.Range('B3', 'B3')", "R3C2.RowHeight",
      "R3C2.ColumnWidth", "Sheet1.Shapes",
      "Shapes.AddPicture('a.png', 1, 1, float 48, float 30, float 51.77154, float 15)"}},
};

/// B2:B3 is in use, and B3:D4 is merged.
struct Scene : OpenSheet {
    // Rows depend on this state: AttachFile and Open need in.csv, and "out" may be left over from
    // an earlier row that saved, as each row gets a new Scene but the folder stays the same.
    Scene()
    {
        writeFile("in.csv", "a,b\n");
        std::filesystem::remove("out");
        application.workbooks.back().path = "own";
        // B3 begins with '=', which lets the GetHasFormula row come out as S_OK. Its length goes
        // beyond what a std::string holds without allocating, so that reading it gives the memory
        // test something to strike.
        sheet().cells = {{{2, 2}, "head"}, {{3, 2}, "=a text too long for a string's own room"}};
        // B3:D4 is where GetMergeCells gets its R3C2:R4C4 from.
        sheet().merged = {{{3, 2}, {4, 4}}};
    }

    HRESULT run(const Method& method) { return method.run(session, outputs); }

    Outputs outputs;
};

// Gives the call as the journal has it: "~R2C2.AutoFit()" becomes "R2C2.AutoFit()", and a call
// without a mark comes back whole. A text of marks alone would make substr throw.
std::string unmarked(const std::string& call)
{
    return call.substr(call.find_first_not_of("~!"));
}

// Only the first character counts as a mark, and an empty list has none.
bool hasMark(const Method& method, char mark)
{
    return std::ranges::any_of(method.calls, [=](const std::string& call) { return call[0] == mark; });
}

TEST(SpreadsheetCalls, EachMethodMakesExactlyItsCalls)
{
    for (const Method& method : kMethods) {
        SCOPED_TRACE(method.source);
        Calls expected;
        std::ranges::transform(method.calls, std::back_inserter(expected), unmarked);

        // A new scene for each row, so that no row sees cells, sheets or a journal changed by the
        // one before.
        Scene scene;
        EXPECT_EQ(scene.run(method), S_OK);
        // The whole journal is compared, so a call that is missing, added, repeated or out of
        // order fails the test. The scene's own setting up must therefore leave no entry in it.
        EXPECT_EQ(scene.application.journal, expected);
    }
}

TEST(SpreadsheetCalls, AFailedCallIsReportedAndLeaksNothing)
{
    for (const Method& method : kMethods) {
        for (std::size_t index = 0; index < method.calls.size(); ++index) {
            const std::string& call = method.calls[index];
            SCOPED_TRACE(method.source + (" with a failing " + call));

            Scene scene;
            // Calls are numbered from 1, the index from 0. For GetItem the round with index 2
            // fails call 3, R3C2.Text, after the two that find the cell have succeeded.
            scene.application.failCall(index + 1);
            // Telling kInjected from E_FAIL shows whether a method hands on the application's own
            // failure or answers with one of its own.
            EXPECT_EQ(scene.run(method), call[0] == '~' ? S_OK : call[0] == '!' ? E_FAIL : kInjected);
        }
    }
}

TEST(SpreadsheetCalls, AnAnswerOfAnyTypeIsSurvivedAndReleased)
{
    // Each takes the place of an answer the method may expect to be something else: a number where
    // an object is due, for example, or a value of object type where text is due.
    const Answer oddAnswers[] = {Datum(3), Datum(), Datum::of(VT_DISPATCH), Datum::of(VT_NULL)};
    for (const Method& method : kMethods) {
        for (const std::string& call : method.calls) {
            SCOPED_TRACE(method.source + (" with odd answers to " + call));
            for (const Answer& odd : oddAnswers) {
                Scene scene;
                scene.application.answer(unmarked(call), odd);
                // The status is left unread, because an odd answer may pass or fail depending on
                // the method. What counts is that the method comes back and that the scene can
                // then be taken down.
                scene.run(method);
            }
        }
    }
}

TEST(SpreadsheetCalls, ALackOfMemoryIsAFailure)
{
    for (const Method& method : kMethods) {
        SCOPED_TRACE(method.source);
        // Fails the first allocation, then the second, and so on, each in a new scene. The loop
        // has no limit of its own: it ends with the first run that finishes before its numbered
        // allocation is reached, so a method that allocates four times takes five rounds.
        for (int number = 1;; ++number) {
            Scene scene;
            // Made after the scene, so that the allocations of the setting up are not counted.
            const AllocationFault fault(number);
            const HRESULT status = scene.run(method);
            if (!fault.hasStruck()) break;

            // A method with a '~' call may swallow a failure there and still give S_OK. GetValue
            // bears no such mark and is let through by name, which works because source is the
            // text of the call itself.
            const bool mayPass =
                hasMark(method, '~') || std::string_view(method.source).starts_with("GetValue");
            EXPECT_TRUE(status == E_FAIL || status == E_OUTOFMEMORY || (status == S_OK && mayPass)) << status;
        }
    }
}

TEST(SpreadsheetCalls, NothingIsCalledBeforeInitOrAfterRelease)
{
    for (const Method& method : kMethods) {
        SCOPED_TRACE(method.source);
        Scene scene;
        scene.session.Release(1);
        // Release makes calls of its own; they are dropped so that the check for an empty journal
        // sees only what the methods do afterwards.
        scene.application.journal.clear();
        Session fresh;

        // One session that was released and one that never had Init.
        for (Session* session : {&scene.session, &fresh}) {
            const HRESULT status = method.run(*session, scene.outputs);
            // A method whose first call is marked '~' would pass over a failure there, so it may
            // give S_OK here as well. The others have to fail.
            EXPECT_TRUE(FAILED(status) || method.calls[0][0] == '~');
        }
        EXPECT_THAT(scene.application.journal, testing::IsEmpty());
    }
}

TEST(SpreadsheetCalls, NullArgumentsAndInvalidCellsAreAnsweredWithoutACall)
{
    // Rows that must give E_FAIL. The lists hold what is still called on the way:
    // AddAsheet(nullptr) gets as far as adding a sheet, and ClearData beyond the grid fetches
    // Cells. Sheets, rows and columns count from 1, so 0 is invalid, and kGridRows + 1 is the
    // first row outside. GetHasFormula has no status to give, so its "no" is turned into E_FAIL.
    const Method refused[] = {
        {METHOD(AttachFile(nullptr)), {}},
        {METHOD(Open(nullptr)), {}},
        {METHOD(SaveAs(nullptr)), {}},
        {METHOD(SaveCopyAs(nullptr)), {}},
        {METHOD(AddAsheet(nullptr)), {"Worksheets.Add()"}},
        {METHOD(GetSheet(nullptr)), {}},
        {METHOD(GetSheet(short{0})), {}},
        {METHOD(SetCurSheetName(nullptr)), {}},
        {METHOD(GetRowsCount(nullptr, 0)), {}},
        {METHOD(GetRowsCount(nullptr, &o.a, 0)), {}},
        {METHOD(GetColumnsCount(nullptr, &o.a, 0)), {}},
        {METHOD(MergeCells(1, 1, 0, 1)), {}},
        {METHOD(GetMergeCells(1, 0, o.flag, o.a, o.b, o.c, o.d)), {}},
        {METHOD(GetItem(kGridRows + 1, 1, o.text)), {}},
        {METHOD(GetFormula(1, kGridColumns + 1, o.text)), {}},
        {METHOD(GetHasFormula(0, 1) ? S_OK : E_FAIL), {}},
        {METHOD(GetValue(0, 1, o.x)), {}},
        {METHOD(SetItem(0, 1, "a")), {}},
        {METHOD(SetItem(1, 1, nullptr)), {}},
        {METHOD(ClearData(kGridRows + 1, 1)), {"Sheet1.Cells"}},
        {METHOD(GetFontFormat(0, 1, 1, 1, o.font, kWholeFont)), {}},
        {METHOD(GetFontFormat(Datum(7).toVariant(), o.font, kWholeFont)), {}},
        {METHOD(SetFontFormat(Datum::of(VT_DISPATCH).toVariant(), o.font, kWholeFont)), {}},
        {METHOD(SetCellFormat(1, 1, 1, 1, nullptr)), {}},
        {METHOD(SetCellsBord(1, 1, 1, 0, 1, 2, 3)), {}},
        {METHOD(GetCellSize(0, 1, o.x, o.y)), {}},
        {METHOD(SetCellSize(0, 1, 1, 1)), {}},
        {METHOD(GetPosition(0, 1, o.x, o.y)), {}},
        {METHOD(AddPicture(0, 1, "a.png")), {}},
        {METHOD(AddPicture(1, 1, nullptr)), {}},
    };
    // Rows that give S_OK although nothing was done. SetCellFormat is in both lists: a null format
    // is refused, while an invalid cell is passed over.
    const Method passedOver[] = {
        {METHOD(GetRangByString("A1:B2", o.a, o.b, o.c, o.d) + o.a + o.b + o.c + o.d), {}},
        {METHOD(GetCharactersFontFormat(0, 1, 1, 1, o.font, kWholeFont)), {}},
        {METHOD(SetCharactersFontFormat(0, 1, 1, 1, o.font, kWholeFont)), {}},
        {METHOD(SetFontFormat(0, 1, 1, 1, o.font, kWholeFont)), {}},
        {METHOD(SetCellFormat(0, 1, 1, 1, numberFormat)), {}},
    };
    // The span lets one lambda take both arrays, whose lengths differ. The calls are compared as
    // written, without unmarked, so the rows of these two tables must not bear marks.
    const auto expect = [](std::span<const Method> methods, HRESULT status) {
        for (const Method& method : methods) {
            Scene scene;
            EXPECT_EQ(scene.run(method), status) << method.source;
            EXPECT_EQ(scene.application.journal, method.calls) << method.source;
        }
    };
    expect(refused, E_FAIL);
    expect(passedOver, S_OK);
}

} // namespace
} // namespace tesk::test
