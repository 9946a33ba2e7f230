#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"

using namespace tesk;

namespace {

constexpr double kCurrencyScale = 10'000;

HRESULT readText(const Object& cell, const Name& property, std::string& text)
{
    text.clear();
    return cell.get(property).storeIn(text);
}

HRESULT clear(const Object& range)
{
    return range.call("Clear").status();
}

} // namespace

HRESULT CNqExcelLib::GetItem(LONG row, LONG col, std::string& text)
{
    return IsValidCell(row, col) ? readText(cellAt(m_worksheet, row, col), "Text", text) : E_FAIL;
}

HRESULT CNqExcelLib::GetFormula(LONG row, LONG col, std::string& formula)
{
    return IsValidCell(row, col) ? readText(cellAt(m_worksheet, row, col), "Formula", formula) : E_FAIL;
}

bool CNqExcelLib::GetHasFormula(LONG row, LONG col)
{
    VARIANT_BOOL hasFormula = VARIANT_FALSE;
    if (IsValidCell(row, col)) cellAt(m_worksheet, row, col).get("HasFormula").storeIn(hasFormula);
    return hasFormula != VARIANT_FALSE;
}

HRESULT CNqExcelLib::GetValue(LONG row, LONG col, double& value)
{
    value = 0;
    if (!IsValidCell(row, col)) return E_FAIL;

    const Reply reply = cellAt(m_worksheet, row, col).get("Value");
    if (!reply.failed() && reply.value().vt == VT_CY)
        value = static_cast<double>(reply.value().cyVal.int64) / kCurrencyScale;
    return reply.storeIn(value);
}

HRESULT CNqExcelLib::SetItem(LONG row, LONG col, const char* text)
{
    if (!text || !IsValidCell(row, col)) return E_FAIL;
    return Object(m_worksheet).child("Cells").put("Item", {row, col, text});
}

HRESULT CNqExcelLib::ClearData(int row, int col)
{
    if (row < 1 && col >= 1) return clear(lineAt(m_worksheet, kColumns, {col}));
    if (row >= 1 && col < 1) return clear(lineAt(m_worksheet, kRows, {row, kMissing}));

    const Object cells = Object(m_worksheet).child("Cells");
    if (row < 1) return clear(cells);
    return IsValidCell(row, col) ? clear(cells.child("Item", {row, col}))
                                 : firstFailure(cells.status(), E_FAIL);
}

bool CNqExcelLib::TransInt4(const VARIANT& v, LONG& out)
{
    return storeIfAny(integerIn(v), out);
}

bool CNqExcelLib::TransUint4(const VARIANT& v, ULONG& out)
{
    switch (v.vt) {
    case VT_UI2: out = v.uiVal; return true;
    case VT_UI4: out = v.ulVal; return true;
    case VT_UI8: out = static_cast<ULONG>(v.ullVal); return true;
    default: return false;
    }
}

bool CNqExcelLib::TransReal(const VARIANT& v, double& out)
{
    return storeIfAny(realIn(v), out);
}

bool CNqExcelLib::TransBSTR(const VARIANT& v, std::string& out)
{
    return v.vt == VT_BSTR && narrow(v.bstrVal, out);
}
