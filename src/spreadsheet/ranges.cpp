#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"
#include "tools/text/fixed_text.h"

#include <charconv>

using namespace tesk;

namespace {

constexpr LONG kLetters = 26;
constexpr LONG kLastTwoLetterColumn = kLetters * kLetters + kLetters;

/// Room for the seven letters and ten digits of the largest numbers.
using CellName = FixedText<20>;

/// Bijective base 26: Z is followed by AA, and ZZ by AAA.
CellName columnName(LONG column)
{
    CellName name;
    for (; column > 0; column = (column - 1) / kLetters) {
        const auto letter = static_cast<char>('A' + (column - 1) % kLetters);
        name = CellName({&letter, 1}, name);
    }
    return name;
}

CellName cellName(LONG row, LONG column)
{
    char digits[CellName::kSize];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), row).ptr;
    return CellName(columnName(column), std::string_view(digits, end - digits));
}

/// Counts the lines of `range`, unless fetching it has failed.
HRESULT countLines(HRESULT fetched, IDispatch* range, const Axis& axis, LONG& count, LONG* first)
{
    count = 0;
    if (first) *first = 0;
    if (FAILED(fetched)) return fetched;

    const Object lines = Object(range).child(axis.lines);
    const HRESULT status = first ? lines.get(axis.first).storeIn(*first) : S_OK;
    return FAILED(status) ? status : lines.get("Count").storeIn(count);
}

using Counter = HRESULT (CNqExcelLib::*)(LONG* count, LONG* first, int allCells);

HRESULT findLastLine(CNqExcelLib& session, Counter counter, LONG* last, int allCells)
{
    if (!last) return E_FAIL;
    LONG count = 0;
    LONG first = 0;
    const bool isCounted = SUCCEEDED((session.*counter)(&count, &first, allCells));
    *last = isCounted ? first + count - 1 : 0;
    return isCounted ? S_OK : E_FAIL;
}

} // namespace

bool CNqExcelLib::IsValidCell(LONG row, LONG col) const
{
    return row >= 1 && row <= m_rows && col >= 1 && col <= m_cols;
}

HRESULT CNqExcelLib::NumToAlpha(LONG col, char* letters)
{
    if (!letters || col < 1 || col > kLastTwoLetterColumn) return E_FAIL;
    copyText(letters, sizeof "ZZ", columnName(col));
    return S_OK;
}

HRESULT CNqExcelLib::GetRangByString(const char* /*text*/, LONG& /*row1*/, LONG& /*col1*/, LONG& /*row2*/,
                                     LONG& /*col2*/)
{
    return S_OK;
}

HRESULT CNqExcelLib::GetRange(LONG row1, LONG col1, LONG row2, LONG col2, VARIANT& range)
{
    VariantInit(&range);
    if (!IsValidCell(row1, col1) || !IsValidCell(row2, col2)) return E_FAIL;
    const Arguments corners = {cellName(row1, col1).view(), cellName(row2, col2).view()};
    return Object(m_worksheet).child("Range", corners).keepIn(range);
}

HRESULT CNqExcelLib::GetCharacters(LONG row, LONG col, LONG start, LONG length, VARIANT& chars)
{
    VariantInit(&chars);
    if (!IsValidCell(row, col)) return E_FAIL;
    return cellAt(m_worksheet, row, col).child("Characters", {start, length}).keepIn(chars);
}

HRESULT CNqExcelLib::GetUsedRange()
{
    return Object(m_worksheet).child("UsedRange").keepIn(m_range);
}

HRESULT CNqExcelLib::GetAllCells()
{
    return Object(m_worksheet).child("Cells").keepIn(m_range);
}

HRESULT CNqExcelLib::GetRowsCount(LONG* count, LONG* first, int allCells)
{
    if (!count) return E_FAIL;
    const HRESULT fetched = allCells ? GetAllCells() : GetUsedRange();
    return countLines(fetched, m_range, kRows, *count, first);
}

HRESULT CNqExcelLib::GetColumnsCount(LONG* count, LONG* first, int allCells)
{
    if (!count) return E_FAIL;
    const HRESULT fetched = allCells ? GetAllCells() : GetUsedRange();
    return countLines(fetched, m_range, kColumns, *count, first);
}

HRESULT CNqExcelLib::GetRowsCount(LONG* last, int allCells)
{
    return findLastLine(*this, &CNqExcelLib::GetRowsCount, last, allCells);
}

HRESULT CNqExcelLib::GetColumnsCount(LONG* last, int allCells)
{
    return findLastLine(*this, &CNqExcelLib::GetColumnsCount, last, allCells);
}

HRESULT CNqExcelLib::InsertRow(LONG row)
{
    return cellAt(m_worksheet, row, 1).child("EntireRow").call("Insert", {row, 1}).status();
}

HRESULT CNqExcelLib::MergeCells(LONG row1, LONG col1, LONG row2, LONG col2)
{
    VARIANT fetched;
    const Object range = takeObject(GetRange(row1, col1, row2, col2, fetched), fetched);
    range.call("Merge", {0});
    return range.put("MergeCells", {1});
}

HRESULT CNqExcelLib::GetMergeCells(LONG row, LONG col, bool& merged, LONG& firstRow, LONG& firstCol,
                                   LONG& rowCount, LONG& colCount)
{
    merged = false;
    firstRow = firstCol = rowCount = colCount = 0;
    if (!IsValidCell(row, col)) return E_FAIL;

    const Object cell = cellAt(m_worksheet, row, col);
    VARIANT_BOOL isMerged = VARIANT_FALSE;
    HRESULT status = cell.get("MergeCells").storeIn(isMerged);
    if (SUCCEEDED(status) && isMerged == VARIANT_FALSE) {
        firstRow = row;
        firstCol = col;
        rowCount = colCount = 1;
    }
    if (isMerged != VARIANT_TRUE) return status;

    merged = true;
    const Object area = cell.child("MergeArea");
    status = area.get("Row").storeIn(firstRow);
    if (SUCCEEDED(status)) status = area.get("Column").storeIn(firstCol);
    if (SUCCEEDED(status)) status = area.child("Rows").get("Count").storeIn(rowCount);
    if (SUCCEEDED(status)) status = area.child("Columns").get("Count").storeIn(colCount);
    return status;
}
