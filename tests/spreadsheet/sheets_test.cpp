// Sheets, ranges, the contents of cells and their sizes.
#include "spreadsheet/fixture.h"

namespace tesk::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class SpreadsheetSheets : public testing::Test, protected OpenSheet {
protected:
    std::string selected()
    {
        std::string name = "stale";
        session.GetCurSheetName(name);
        return name;
    }

    short sheetCount()
    {
        short count = 0;
        session.GetSheetsCount(count);
        return count;
    }

    /// Whether the cell is merged, and the first row and column and the counts of its area.
    std::array<LONG, 5> mergeAt(LONG row, LONG col)
    {
        bool merged = true;
        std::array<LONG, 5> area{9, 9, 9, 9, 9};
        EXPECT_EQ(session.GetMergeCells(row, col, merged, area[1], area[2], area[3], area[4]), S_OK);
        area[0] = merged;
        return area;
    }
};

TEST_F(SpreadsheetSheets, SheetsAreAddedOnceAndSelected)
{
    EXPECT_EQ(session.AddAsheet("Parts"), S_OK);
    EXPECT_EQ(selected(), "Parts");
    EXPECT_EQ(session.AddAsheet("Sheet1"), S_OK);
    EXPECT_EQ(session.GetSheet("absent"), DISP_E_EXCEPTION);
    EXPECT_EQ(session.GetSheet(short{3}), DISP_E_EXCEPTION);
    EXPECT_EQ(selected(), "Sheet1");
    EXPECT_EQ(session.SetItem(kGridRows, kGridColumns, "a"), S_OK);
    EXPECT_EQ(sheetCount(), 2);

    EXPECT_EQ(session.AddAsheet("a/b"), DISP_E_EXCEPTION);
    EXPECT_EQ(selected(), "Sheet3");
    EXPECT_EQ(session.AddAsheet(nullptr), E_FAIL);
    EXPECT_EQ(selected(), "Sheet4");
    EXPECT_EQ(session.AddSheets(2), S_OK);
    EXPECT_EQ(sheetCount(), 6);

    session.Release(1);
    EXPECT_EQ(selected(), "");
}

TEST_F(SpreadsheetSheets, ASheetThatCannotBeMeasuredIsNotAddedAgainAndHasNoValidCell)
{
    application.fail("Sheet1.Cells");
    EXPECT_EQ(session.AddAsheet("Sheet1"), kInjected);
    EXPECT_EQ(sheetCount(), 1);
    EXPECT_EQ(session.SetItem(1, 1, "a"), E_FAIL);
}

TEST_F(SpreadsheetSheets, CountsAreOfTheUsedRangeOrOfTheGrid)
{
    sheet().cells = {{{3, 2}, "a"}, {{7, 4}, "b"}};
    LONG count = 0, first = 0, last = 0;
    session.GetRowsCount(&count, &first, 0);
    session.GetRowsCount(&last, 0);
    EXPECT_EQ(std::tie(count, first, last), std::tuple(5, 3, 7));
    session.GetColumnsCount(&count, &first, 0);
    session.GetColumnsCount(&last, 1);
    EXPECT_EQ(std::tie(count, first, last), std::tuple(3, 2, kGridColumns));

    application.fail("UsedRange");
    session.GetRowsCount(&count, &first, 0);
    session.GetRowsCount(&last, 0);
    EXPECT_EQ(std::tie(count, first, last), std::tuple(0, 0, 0));
}

TEST_F(SpreadsheetSheets, EveryColumnOfTheGridIsAddressedByItsOwnName)
{
    for (LONG column = 1; column <= kGridColumns; ++column) {
        VARIANT range;
        ASSERT_EQ(session.GetRange(1, 1, kGridRows, column, range), S_OK);
        VariantClear(&range);
        const std::string call = application.takeJournal().back();
        const std::string corner = call.substr(call.find(", '") + 3);
        ASSERT_EQ(parseCellName(corner.substr(0, corner.size() - 2)), Position({kGridRows, column})) << call;
    }
}

TEST_F(SpreadsheetSheets, NumToAlphaKeepsToThreeBytes)
{
    const std::pair<LONG, std::string> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                  {53, "BA"}, {676, "YZ"}, {702, "ZZ"}, {703, "--"},
                                                  {0, "--"},  {-1, "--"}};
    for (const auto& [column, expected] : cases) {
        char letters[3] = "--";
        EXPECT_EQ(session.NumToAlpha(column, letters), expected == "--" ? E_FAIL : S_OK);
        EXPECT_EQ(letters, expected);
    }
}

TEST_F(SpreadsheetSheets, MergedAreasAreReportedFromAnyOfTheirCells)
{
    session.MergeCells(3, 2, 6, 4);
    EXPECT_THAT(mergeAt(5, 3), ElementsAre(1, 3, 2, 4, 3));
    EXPECT_THAT(mergeAt(7, 3), ElementsAre(0, 7, 3, 1, 1));
    application.answer("MergeCells", short{1});
    EXPECT_THAT(mergeAt(5, 3), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(SpreadsheetSheets, TextsTravelInTheAnsiCodePage)
{
    std::string text;
    EXPECT_EQ(session.SetItem(2, 3, "=\x80 caf\xE9"), S_OK);
    EXPECT_EQ(sheet().cells.at({2, 3}), "=<20AC> caf<00E9>");
    EXPECT_EQ(session.InsertRow(2), S_OK);
    EXPECT_EQ(session.GetItem(3, 3, text), S_OK);
    EXPECT_EQ(text, "\x80 caf\xE9");
    EXPECT_EQ(session.GetFormula(3, 3, text), S_OK);
    EXPECT_EQ(text, "=\x80 caf\xE9");
    EXPECT_TRUE(session.GetHasFormula(3, 3));
    EXPECT_FALSE(session.GetHasFormula(2, 3));

    EXPECT_EQ(session.GetItem(0, 1, text), E_FAIL);
    EXPECT_NE(text, "");
    EXPECT_EQ(session.GetItem(2, 3, text), S_OK);
    EXPECT_EQ(text, "");
}

TEST_F(SpreadsheetSheets, AResultIsUsedAsAnObjectOrATextOnlyIfItIsOne)
{
    const std::tuple<const char*, Answer, HRESULT> cases[] = {
        {"Sheet1.Cells", Datum("text"), DISP_E_TYPEMISMATCH},
        {"Item", Datum::of(VT_DISPATCH), DISP_E_TYPEMISMATCH},
        {"Text", Datum(12345), DISP_E_TYPEMISMATCH},
        {"Text", Place{kShape, "Shape"}, DISP_E_TYPEMISMATCH},
        {"Text", Datum(), S_OK},
    };
    for (const auto& [call, answer, status] : cases) {
        application.answer(call, answer);
        std::string text = "stale";
        EXPECT_EQ(session.GetItem(1, 1, text), status) << call;
        EXPECT_EQ(text, "");
    }
}

TEST_F(SpreadsheetSheets, NumbersAndMoneyHaveAValueAndAllElseIsZero)
{
    const std::pair<Datum, double> cases[] = {
        {0.1, 0.1}, {0.1f, double{0.1f}}, {Datum::of(VT_CY, -123'456), -12.3456}, {"12", 0},
        {true, 0},  {Datum(), 0}};
    for (const auto& [answer, expected] : cases) {
        application.answer("Value", answer);
        double value = 9;
        EXPECT_EQ(session.GetValue(1, 1, value), S_OK);
        EXPECT_EQ(value, expected);
    }
}

TEST_F(SpreadsheetSheets, TheConvertersTakeOnlyTheirOwnTypes)
{
    const auto converted = [&]<typename T>(bool (CNqExcelLib::*convert)(const VARIANT&, T&),
                                           const Datum& datum) {
        VARIANT variant = datum.toVariant();
        T out{};
        const bool isConverted = (session.*convert)(variant, out);
        VariantClear(&variant);
        return isConverted ? std::optional(out) : std::nullopt;
    };
    EXPECT_EQ(converted(&Session::TransInt4, true), -1);
    EXPECT_EQ(converted(&Session::TransInt4, short{-2}), -2);
    EXPECT_EQ(converted(&Session::TransInt4, 70'000), 70'000);
    EXPECT_EQ(converted(&Session::TransInt4, 1.0), std::nullopt);
    EXPECT_EQ(converted(&Session::TransUint4, Datum::of(VT_UI2, -1)), 65'535u);
    EXPECT_EQ(converted(&Session::TransUint4, Datum::of(VT_UI4, -1)), 0xFFFF'FFFFu);
    EXPECT_EQ(converted(&Session::TransUint4, Datum::of(VT_UI8, 0x1'0000'0002)), 2u);
    EXPECT_EQ(converted(&Session::TransUint4, 1), std::nullopt);
    EXPECT_EQ(converted(&Session::TransReal, 1.5f), 1.5);
    EXPECT_EQ(converted(&Session::TransReal, 1), std::nullopt);
    EXPECT_EQ(converted(&Session::TransBSTR, "abc"), "abc");
    EXPECT_EQ(converted(&Session::TransBSTR, Datum()), std::nullopt);

    VARIANT nullText{};
    nullText.vt = VT_BSTR;
    std::string text = "stale";
    EXPECT_TRUE(session.TransBSTR(nullText, text));
    EXPECT_EQ(text, "");
}

TEST_F(SpreadsheetSheets, SizesThatAreNotNumbersAreZeroForACellAndUntouchedForALine)
{
    double first = 9, second = 9;
    EXPECT_EQ(session.GetPosition(3, 2, first, second), S_OK);
    EXPECT_EQ(std::tie(first, second), std::tuple(48, 30));

    application.answer("RowHeight", Datum::of(VT_NULL));
    EXPECT_EQ(session.GetRowHeight(3, first), S_OK);
    EXPECT_EQ(first, 48);
    EXPECT_EQ(session.GetCellSize(3, 2, first, second), S_OK);
    EXPECT_EQ(std::tie(first, second), std::tuple(0, 8.43));
    EXPECT_EQ(session.GetCellSize(0, 2, first, second), E_FAIL);
    EXPECT_EQ(second, 0);
}

TEST_F(SpreadsheetSheets, FittingGivesUpALineAtItsFirstFailureAndGoesOnToTheNext)
{
    sheet().cells = {{{1, 1}, "a"}, {{2, 2}, "b"}};
    application.fail("R1C1:R2C1.AutoFit");
    EXPECT_EQ(session.SetWrapText(1, 0), S_OK);
    EXPECT_THAT(application.journal, Not(Contains("R1C1:R2C1.WrapText = 1")));
    EXPECT_THAT(application.journal, Contains("R1C2:R2C2.WrapText = 1"));

    application.fail("R1C1:R1C2.WrapText");
    EXPECT_EQ(session.SetWrapText(0, 1), S_OK);
    EXPECT_THAT(application.journal, Not(Contains("R1C1:R1C2.AutoFit()")));
    EXPECT_THAT(application.journal, Contains("R2C1:R2C2.AutoFit()"));
}

} // namespace
} // namespace tesk::test
