#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"

#include <optional>

using namespace tesk;

namespace {

HRESULT findSheet(IDispatch* workbook, const VARIANT& which, IDispatch*& sheets, IDispatch*& sheet)
{
    const HRESULT status = Object(workbook).child("Worksheets").keepIn(sheets);
    return FAILED(status) ? status : Object(sheets).child("Item", {which}).keepIn(sheet);
}

HRESULT measureGrid(CNqExcelLib& session, LONG& rows, LONG& columns)
{
    constexpr int kAllCells = 1;
    const HRESULT status = session.GetRowsCount(&rows, nullptr, kAllCells);
    return firstFailure(status, session.GetColumnsCount(&columns, nullptr, kAllCells));
}

} // namespace

HRESULT CNqExcelLib::AddSheets(unsigned short count)
{
    return Object(m_worksheets).call("Add", {kEmpty, kEmpty, LONG{count}, kEmpty}).status();
}

HRESULT CNqExcelLib::AddAsheet(const char* name)
{
    std::optional<Argument> which;
    if (name) {
        which.emplace(name);
        if (!which->isComplete()) return E_FAIL;

        // Not `GetSheet`, which also fails for a sheet that exists but cannot be measured.
        if (SUCCEEDED(findSheet(m_workbook, which->variant(), m_worksheets, m_worksheet)))
            return measureGrid(*this, m_rows, m_cols);
    }

    // Without a name the sheet is still added, and stays selected under the one that the application gave
    // it; naming it then fails, so that only a named sheet is looked up.
    HRESULT status = Object(Object(m_worksheets).call("Add")).keepIn(m_worksheet);
    if (SUCCEEDED(status)) status = SetCurSheetName(name);
    return FAILED(status) ? status : GetSheetImp(which->variant());
}

HRESULT CNqExcelLib::GetSheetsCount(short& count)
{
    count = -1;
    const HRESULT status = Object(m_workbook).child("Worksheets").keepIn(m_worksheets);
    return FAILED(status) ? status : Object(m_worksheets).get("Count").storeIn(count);
}

HRESULT CNqExcelLib::GetSheet(const char* name)
{
    if (!name) return E_FAIL;
    const Argument which(name);
    return which.isComplete() ? GetSheetImp(which.variant()) : E_FAIL;
}

HRESULT CNqExcelLib::GetSheet(short index)
{
    return index < 1 ? E_FAIL : GetSheetImp(Argument(LONG{index}).variant());
}

HRESULT CNqExcelLib::GetSheetImp(const VARIANT& which)
{
    const HRESULT status = findSheet(m_workbook, which, m_worksheets, m_worksheet);
    return FAILED(status) ? status : measureGrid(*this, m_rows, m_cols);
}

HRESULT CNqExcelLib::GetCurSheetName(std::string& name)
{
    name.clear();
    return m_worksheet ? Object(m_worksheet).get("Name").storeIn(name) : E_FAIL;
}

HRESULT CNqExcelLib::SetCurSheetName(const char* name)
{
    return name && m_worksheet ? Object(m_worksheet).put("Name", {name}) : E_FAIL;
}
