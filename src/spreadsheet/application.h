// Finding the application, and the ways into a sheet that many operations share.
#pragma once

#include "platform/automation.h"
#include "spreadsheet/dispatch.h"

namespace tesk {

inline HRESULT findApplicationClass(CLSID& id)
{
    return platform::findClass(Name("Excel.Application").units(), id);
}

inline Object startApplication(const CLSID& id)
{
    IDispatch* application = nullptr;
    const HRESULT status = platform::startInstance(id, application);
    return FAILED(status) ? Object::failure(status) : Object::adopt(application);
}

/// Sets how the application shows itself. @return its collection of workbooks.
inline Object prepareWorkbooks(const Object& application, int visible, int alerts)
{
    HRESULT status = application.put("Visible", {visible});
    if (SUCCEEDED(status)) status = application.put("DisplayAlerts", {alerts});
    return FAILED(status) ? Object::failure(status) : application.child("Workbooks");
}

inline Object cellAt(IDispatch* sheet, LONG row, LONG column)
{
    return Object(sheet).child("Cells").child("Item", {row, column});
}

/// The names that tell work on rows from the same work on columns.
struct Axis {
    Name lines; ///< the collection
    Name first; ///< the number of a range's first line
    Name size;
};

inline constexpr Axis kRows{"Rows", "Row", "RowHeight"};
inline constexpr Axis kColumns{"Columns", "Column", "ColumnWidth"};

/// A whole row or column.
inline Object lineAt(IDispatch* sheet, const Axis& axis, Arguments number)
{
    return Object(sheet).child(axis.lines).child("Item", number);
}

/// The object that `CNqExcelLib::GetRange` or `GetCharacters` left in `variant` when it answered `status`.
inline Object takeObject(HRESULT status, const VARIANT& variant)
{
    return Object(Reply(status, variant));
}

} // namespace tesk
