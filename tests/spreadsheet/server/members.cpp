// Every member of the test application, and what it does.
#include "spreadsheet/server/application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tesk::test {
namespace {

// These equal the DISPATCH flags. A row is compared with the whole value, so a call that combines
// two flags finds no member.
constexpr WORD kMethod = 1;
constexpr WORD kGet = 2;
constexpr WORD kPut = 4;
constexpr int kCsvFormat = 6;
constexpr double kRowHeight = 15;
constexpr double kColumnWidth = 8.43;
// Left adds this for each column before the cell: column 3 starts at 96, whatever ColumnWidth has
// been put.
constexpr double kColumnPoints = 48;

using Format = Workbook::Format;

// An empty Answer holds an empty Datum, which is success without a value; a Failure carries
// DISP_E_EXCEPTION.
Answer doneIf(bool succeeded)
{
    return succeeded ? Answer() : Failure();
}

// For members whose call only has to be checked and journalled. Closing a workbook, for instance,
// leaves it in the list for the test to look at.
Answer nothing(const Call&)
{
    return {};
}

// Properties that only keep what they are given, for the object of that label.

std::string keyOf(const Call& call)
{
    // The label is the whole key, as in "R1C1.Font.Size". A value put on a larger range is
    // therefore not seen when one of its cells is read, and cells with the same label on two
    // sheets share it.
    return call.place.label + "." + call.member;
}

Answer keep(const Call& call)
{
    call.application.properties[keyOf(call)] = call.arguments.back();
    return {};
}

// The first read stores the initial value; after that, reads give what is stored, until keep
// replaces it.
Answer keptOr(const Call& call, const Datum& initial)
{
    return call.application.properties.try_emplace(keyOf(call), initial).first->second;
}

// The type of Initial decides the type of the variant: kept<false> gives a bool. Once an int has
// been put, the same property reads as an int.
template <auto Initial>
Answer kept(const Call& call)
{
    return keptOr(call, Initial);
}

// The ways from one object to another

template <Kind PartKind>
Answer collection(const Call& call)
{
    // Unlike part, this labels the object with the member name alone, so the journal says
    // "Workbooks" and not "Application.Workbooks", and it does not pass on the area.
    return Place{PartKind, call.member, call.place.workbook, call.place.sheet};
}

template <Kind PartKind>
Answer part(const Call& call)
{
    return Place{PartKind, keyOf(call), call.place.workbook, call.place.sheet, call.place.area};
}

// Builds every range object, so the bounds are checked in one place. A default Area stands for the
// grid and is also what Cells gives.
Answer range(const Call& call, Area area)
{
    if (!Area().contains(area.first) || !Area().contains(area.last)) return Failure();
    return Place{kRange, area.label(), call.place.workbook, call.place.sheet, area};
}

// Callers hand over the result of a search as it is; a null sheet becomes a failure.
Answer worksheet(const Call& call, Sheet* sheet)
{
    return sheet ? Answer(Place{kWorksheet, sheet->name, call.place.workbook, sheet}) : Failure();
}

// Workbooks

Answer adopt(const Call& call, const std::optional<Workbook>& workbook)
{
    if (!workbook) return Failure();
    // The deque must only grow at its end: places hold plain pointers to workbooks, and
    // emplace_back leaves those valid.
    return Place{kWorkbook, "Workbook", &call.application.workbooks.emplace_back(*workbook)};
}

Answer open(const Call& call)
{
    auto workbook = Workbook::read(call.arguments[0].text());
    // The path is noted for a later Save. addWorkbook does not note it when it reads a file.
    if (workbook) workbook->path = call.arguments[0].text();
    return adopt(call, workbook);
}

Answer addWorkbook(const Call& call)
{
    return adopt(call, call.arguments[0].isText() ? Workbook::read(call.arguments[0].text()) : Workbook());
}

/// It never replaces a file.
Answer saveAs(const Call& call)
{
    const std::string& path = call.arguments[0].text();
    // When the format is left out, integer reads the error code of the missing argument, which is
    // not 6, so the native format is chosen.
    const Format format = call.arguments[1].integer() == kCsvFormat ? Format::Csv : Format::Native;
    if (std::filesystem::exists(path) || !call.place.workbook->write(path, format)) return Failure();
    // The path changes only after a successful write, so a failed SaveAs leaves Save with its old
    // target.
    call.place.workbook->path = path;
    return {};
}

// Serves Save, which has no argument and uses the workbook's own path, and SaveCopyAs, which names
// another and leaves that path alone. Both write the native format, even after a SaveAs as CSV.
Answer save(const Call& call)
{
    const Workbook& workbook = *call.place.workbook;
    return doneIf(
        workbook.write(call.arguments.empty() ? workbook.path : call.arguments[0].text(), Format::Native));
}

Answer quit(const Call& call)
{
    // Only the flag changes; the objects still answer, and their references must still be
    // released.
    call.application.hasQuit = true;
    return {};
}

// Sheets

Answer addSheets(const Call& call)
{
    Sheet* added = nullptr;
    // The count is the third of four arguments and is 1 without them. With 3, three sheets are
    // added and the last is returned; with 0, added stays null and the call fails.
    for (int count = call.arguments.empty() ? 1 : call.arguments[2].integer(); count > 0; --count)
        added = &call.place.workbook->addSheet();
    return worksheet(call, added);
}

Answer findSheet(const Call& call)
{
    Workbook& workbook = *call.place.workbook;
    const Datum& which = call.arguments[0];
    if (which.isText()) return worksheet(call, workbook.findSheet(which.text()));
    // Sheets count from 1. An index of 0 wraps round to the largest size_t, so the one comparison
    // below rejects it as well.
    const std::size_t index = which.integer() - 1;
    return worksheet(call, index < workbook.sheets.size() ? &workbook.sheets[index] : nullptr);
}

Answer renameSheet(const Call& call)
{
    const std::string& name = call.arguments[0].text();
    if (name.find('/') != std::string::npos || call.place.workbook->findSheet(name)) return Failure();
    // Objects made earlier keep the old name as their journal label, since a Place holds a copy.
    call.place.sheet->name = name;
    return {};
}

// Ranges

Answer rangeByNames(const Call& call)
{
    const auto first = parseCellName(call.arguments[0].text());
    const auto last = parseCellName(call.arguments[1].text());
    return first && last ? range(call, {*first, *last}) : Failure();
}

// Item counts from 1, relative to the first cell: in a range that starts at row 3, column 2,
// Item(2, 1) is row 4, column 2.
Position itemPosition(const Call& call)
{
    const Position origin = call.place.area.first;
    return {origin.row + call.arguments[0].integer() - 1, origin.column + call.arguments[1].integer() - 1};
}

Answer line(const Call& call)
{
    Area area = call.place.area;
    const auto coordinate = call.place.kind == kRows ? &Position::row : &Position::column;
    // The assignments run from right to left, so first moves and last follows it. Item 2 of rows 3
    // to 6 gives 3 + 2 - 1 = 4 for both, while the columns stay as they were.
    area.last.*coordinate = area.first.*coordinate += call.arguments[0].integer() - 1;
    return range(call, area);
}

Answer countLines(const Call& call)
{
    const Area& area = call.place.area;
    const auto coordinate = call.place.kind == kRows ? &Position::row : &Position::column;
    // Both ends belong to the area, so rows 3 to 6 count as 4.
    return area.last.*coordinate - area.first.*coordinate + 1;
}

Answer entireRow(const Call& call)
{
    // Only the first row counts, however many the range has.
    const int row = call.place.area.first.row;
    return range(call, {{row, 1}, {row, kGridColumns}});
}

Answer merge(const Call& call)
{
    // Only the area is noted, for mergedArea to find; the contents of the cells stay as they are.
    call.place.sheet->merged.push_back(call.place.area);
    return {};
}

std::optional<Area> mergedArea(const Call& call)
{
    // The first cell of the range decides. Where merged areas overlap, the one merged first is
    // found.
    for (const Area& area : call.place.sheet->merged)
        if (area.contains(call.place.area.first)) return area;
    return std::nullopt;
}

// Contents

std::string content(const Call& call)
{
    // A lookup with find adds no entry, so reading an empty cell leaves the sheet unchanged.
    const auto found = call.place.sheet->cells.find(call.place.area.first);
    return found == call.place.sheet->cells.end() ? "" : found->second;
}

/// The only formula that it can evaluate is an equals sign before a value.
std::string shownText(const Call& call)
{
    return content(call).substr(content(call).starts_with('=') ? 1 : 0);
}

Answer value(const Call& call)
{
    const std::string text = shownText(call);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Text that strtod consumes entirely is a number: "12" and "=12" give 12, while "12a" stays
    // text. Empty text must be tested first, because strtod stops at its end at once and it would
    // pass for 0.
    return text.empty() ? Datum() : *end == '\0' ? Datum(number) : Datum(text);
}

Answer enter(const Call& call)
{
    // The first two arguments are the position and the third is the text, as the signature "iis"
    // guarantees.
    call.place.sheet->cells[itemPosition(call)] = call.arguments[2].text();
    return {};
}

Answer clear(const Call& call)
{
    std::erase_if(call.place.sheet->cells,
                  [&](const auto& cell) { return call.place.area.contains(cell.first); });
    return {};
}

Answer insertRow(const Call& call)
{
    // Keys of a map cannot be changed in place, so a second map is filled. With an insertion at
    // row 3, a cell in row 3 goes to row 4 and one in row 2 stays. One row is inserted whatever
    // the height of the range, and only contents move.
    std::map<Position, std::string> moved;
    for (const auto& [cell, text] : call.place.sheet->cells)
        moved[{cell.row + (cell.row >= call.place.area.first.row ? 1 : 0), cell.column}] = text;
    call.place.sheet->cells = moved;
    return {};
}

// The lambda captures nothing, so it converts to the plain function pointer in Member; the
// expression can therefore use only call. The stated return type lets numbers, texts and places
// all become an Answer.
#define GIVES(expression) [](const Call& call) -> Answer { return expression; }

// An id is an index into this table, and each accepted list of argument types needs a row of its
// own, as with the two forms of SaveAs. A call without a fitting row is a misuse. Get and put may
// differ in type: a font's Color is put as an int and read as a double, and its ColorIndex can
// only be put.
const Member kMembers[] = {
    {kApplication, "Visible", kPut, "i", keep},
    {kApplication, "DisplayAlerts", kPut, "i", keep},
    {kApplication, "UserControl", kPut, "b", keep},
    {kApplication, "Workbooks", kGet, "", collection<kWorkbooks>},
    {kApplication, "Hwnd", kGet, "", GIVES(call.application.window)},
    {kApplication, "Quit", kMethod, "", quit},

    {kWorkbooks, "Open", kMethod, "s", open},
    {kWorkbooks, "Open", kMethod, "s????????????", open},
    {kWorkbooks, "Add", kMethod, "s", addWorkbook},
    {kWorkbooks, "Add", kMethod, "?", addWorkbook},
    {kWorkbooks, "Close", kMethod, "", nothing},

    {kWorkbook, "Worksheets", kGet, "", collection<kWorksheets>},
    {kWorkbook, "SaveAs", kMethod, "si____i___i", saveAs},
    {kWorkbook, "SaveAs", kMethod, "s?????i????", saveAs},
    {kWorkbook, "SaveCopyAs", kMethod, "s", save},
    {kWorkbook, "Save", kMethod, "", save},
    {kWorkbook, "Saved", kPut, "b", keep},
    {kWorkbook, "Close", kMethod, "h__", nothing},

    {kWorksheets, "Add", kMethod, "__i_", addSheets},
    {kWorksheets, "Add", kMethod, "", addSheets},
    {kWorksheets, "Count", kGet, "", GIVES(static_cast<int>(call.place.workbook->sheets.size()))},
    {kWorksheets, "Item", kGet, "s", findSheet},
    {kWorksheets, "Item", kGet, "i", findSheet},

    {kWorksheet, "Name", kGet, "", GIVES(call.place.sheet->name)},
    {kWorksheet, "Name", kPut, "s", renameSheet},
    {kWorksheet, "UsedRange", kGet, "", GIVES(range(call, call.place.sheet->usedArea()))},
    {kWorksheet, "Cells", kGet, "", GIVES(range(call, {}))},
    {kWorksheet, "Range", kGet, "ss", rangeByNames},
    {kWorksheet, "Shapes", kGet, "", collection<kShapes>},
    {kShapes, "AddPicture", kMethod, "siiffff", collection<kShape>},

    {kWorksheet | kRange, "Rows", kGet, "", part<kRows>},
    {kWorksheet | kRange, "Columns", kGet, "", part<kColumns>},
    {kRows | kColumns, "Item", kGet, "i", line},
    {kRows | kColumns, "Item", kGet, "i?", line},
    {kRows | kColumns, "Count", kGet, "", countLines},
    {kRange | kRows, "Row", kGet, "", GIVES(call.place.area.first.row)},
    {kRange | kColumns, "Column", kGet, "", GIVES(call.place.area.first.column)},

    {kRange, "Item", kGet, "ii", GIVES(range(call, {itemPosition(call), itemPosition(call)}))},
    {kRange, "Item", kPut, "iis", enter},
    {kRange, "Text", kGet, "", GIVES(shownText(call))},
    {kRange, "Value", kGet, "", value},
    {kRange, "Formula", kGet, "", GIVES(content(call))},
    {kRange, "HasFormula", kGet, "", GIVES(content(call).starts_with('='))},
    {kRange, "Clear", kMethod, "", clear},
    {kRange, "Merge", kMethod, "i", merge},
    {kRange, "MergeCells", kPut, "i", merge},
    {kRange, "MergeCells", kGet, "", GIVES(mergedArea(call).has_value())},
    {kRange, "MergeArea", kGet, "", GIVES(range(call, mergedArea(call).value_or(call.place.area)))},
    {kRange, "EntireRow", kGet, "", entireRow},
    {kRange, "Insert", kMethod, "ii", insertRow},
    {kRange, "Characters", kGet, "ii", part<kCharacters>},
    {kRange, "HorizontalAlignment", kGet, "", kept<1>},
    {kRange, "HorizontalAlignment", kPut, "i", keep},
    {kRange, "VerticalAlignment", kGet, "", kept<-4107>},
    {kRange, "VerticalAlignment", kPut, "i", keep},
    {kRange, "NumberFormatLocal", kPut, "s", keep},
    {kRange, "BorderAround", kMethod, "hii_", nothing},
    {kRange, "WrapText", kPut, "i", keep},
    {kRange, "AutoFit", kMethod, "", nothing},
    {kRange, "RowHeight", kGet, "", GIVES(keptOr(call, kRowHeight))},
    {kRange, "RowHeight", kPut, "d", keep},
    {kRange, "ColumnWidth", kGet, "", GIVES(keptOr(call, kColumnWidth))},
    {kRange, "ColumnWidth", kPut, "d", keep},
    {kRange, "Left", kGet, "", GIVES((call.place.area.first.column - 1) * kColumnPoints)},
    {kRange, "Top", kGet, "", GIVES((call.place.area.first.row - 1) * kRowHeight)},

    {kRange | kCharacters, "Font", kGet, "", part<kFont>},
    {kFont, "Size", kGet, "", GIVES(keptOr(call, 11.0))},
    {kFont, "Size", kPut, "d", keep},
    {kFont, "ColorIndex", kPut, "h", keep},
    {kFont, "Color", kGet, "", GIVES(1.0 * std::get<Datum>(keptOr(call, 0)).integer())},
    {kFont, "Color", kPut, "i", keep},
    {kFont, "Name", kGet, "", GIVES(keptOr(call, "Plain"))},
    {kFont, "Name", kPut, "s", keep},
    {kFont, "Bold", kGet, "", kept<false>},
    {kFont, "Bold", kPut, "i", keep},
    {kFont, "Italic", kGet, "", kept<false>},
    {kFont, "Italic", kPut, "i", keep},
    {kFont, "Underline", kGet, "", kept<-4142>},
    {kFont, "Underline", kPut, "i", keep},
};

} // namespace

// The table is static, so ids and pointers to its rows stay valid throughout the run.
std::span<const Member> members()
{
    return kMembers;
}

} // namespace tesk::test
