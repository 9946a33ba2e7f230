#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"

using namespace tesk;

namespace {

constexpr int kUsedRange = 0;
constexpr LONG kEveryLine = -1;

HRESULT readPair(const Object& cell, const Name& firstName, double& first, const Name& secondName,
                 double& second)
{
    first = second = 0;
    const HRESULT status = cell.get(firstName).storeIn(first);
    return FAILED(status) ? status : cell.get(secondName).storeIn(second);
}

HRESULT wrapText(const Object& range)
{
    return range.put("WrapText", {1});
}

/// A column is as wide as its texts need unwrapped, so it is fitted first.
void fitColumn(const Object& column)
{
    if (!column.call("AutoFit").failed()) wrapText(column);
}

/// A row is as high as its texts need wrapped, so it is fitted last.
void fitRow(const Object& row)
{
    if (SUCCEEDED(wrapText(row))) row.call("AutoFit");
}

/// Fits the line at index `wanted`, or all when that is below 1, but none beyond `last`.
HRESULT fitLines(const Object& lines, LONG wanted, LONG last, void (*fit)(const Object&))
{
    if (lines.failed()) return lines.status();
    if (wanted >= 1) last = std::min(wanted, last);
    for (LONG index = std::max<LONG>(wanted, 1); index <= last; ++index) fit(lines.child("Item", {index}));
    return S_OK;
}

/// A column's width in points, by way of an estimate of its characters in millimetres.
double widthInPoints(double characters)
{
    constexpr double kPointsPerMillimetre = 2.834467120181406;
    return characters / 0.6 * 1.3 * kPointsPerMillimetre;
}

} // namespace

HRESULT CNqExcelLib::GetCellSize(LONG row, LONG col, double& height, double& width)
{
    VARIANT fetched;
    const Object cell = takeObject(GetRange(row, col, row, col, fetched), fetched);
    return readPair(cell, kRows.size, height, kColumns.size, width);
}

HRESULT CNqExcelLib::GetPosition(LONG row, LONG col, double& left, double& top)
{
    VARIANT fetched;
    const Object cell = takeObject(GetRange(row, col, row, col, fetched), fetched);
    return readPair(cell, "Left", left, "Top", top);
}

HRESULT CNqExcelLib::SetCellSize(LONG row, LONG col, const double& height, const double& width)
{
    VARIANT fetched;
    const Object cell = takeObject(GetRange(row, col, row, col, fetched), fetched);
    const HRESULT status = cell.put(kRows.size, {height});
    return FAILED(status) ? status : cell.put(kColumns.size, {width});
}

HRESULT CNqExcelLib::GetRowHeight(LONG row, double& height)
{
    return lineAt(m_worksheet, kRows, {row, kMissing}).get(kRows.size).storeIn(height);
}

HRESULT CNqExcelLib::GetColumnWidth(LONG col, double& width)
{
    return lineAt(m_worksheet, kColumns, {col, kMissing}).get(kColumns.size).storeIn(width);
}

HRESULT CNqExcelLib::SetRowHeight(LONG row, double height)
{
    return height < 0 ? SetRowsAutoFit(row) : lineAt(m_worksheet, kRows, {row}).put(kRows.size, {height});
}

HRESULT CNqExcelLib::SetColumnWidth(LONG col, double width)
{
    return width < 0 ? SetColsAutoFit(col) : lineAt(m_worksheet, kColumns, {col}).put(kColumns.size, {width});
}

HRESULT CNqExcelLib::SetColsAutoFit(LONG col)
{
    LONG count = 0;
    LONG first = 0;
    if (const HRESULT status = GetColumnsCount(&count, &first, kUsedRange); FAILED(status)) return status;
    return fitLines(Object(m_range).child(kColumns.lines), col, first + count - 1, fitColumn);
}

HRESULT CNqExcelLib::SetRowsAutoFit(LONG row)
{
    LONG count = 0;
    LONG first = 0;
    if (const HRESULT status = GetRowsCount(&count, &first, kUsedRange); FAILED(status)) return status;
    return fitLines(Object(m_range).child(kRows.lines), row, first + count - 1, fitRow);
}

HRESULT CNqExcelLib::SetWrapText(int fitColumns, int fitRows)
{
    if (!fitColumns && !fitRows) {
        const HRESULT status = GetUsedRange();
        return FAILED(status) ? status : wrapText(Object(m_range));
    }
    const HRESULT status = fitColumns ? SetColsAutoFit(kEveryLine) : S_OK;
    return firstFailure(status, fitRows ? SetRowsAutoFit(kEveryLine) : S_OK);
}

HRESULT CNqExcelLib::AddPicture(LONG row, LONG col, const char* path)
{
    if (!path) return E_FAIL;
    double left = 0, top = 0, height = 0, width = 0;
    HRESULT status = GetPosition(row, col, left, top);
    if (SUCCEEDED(status)) status = GetCellSize(row, col, height, width);
    if (FAILED(status)) return status;

    constexpr int kLinkToFile = 1;
    constexpr int kSaveWithWorkbook = 1;
    const auto single = [](double value) { return static_cast<float>(value); };
    return Object(m_worksheet)
        .child("Shapes")
        .call("AddPicture", {path, kLinkToFile, kSaveWithWorkbook, single(left), single(top),
                             single(widthInPoints(width)), single(height)})
        .status();
}
