#include "spreadsheet/server/workbook.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tesk::test {
namespace {

constexpr std::string_view kSignature = "workbook";

void readNativeLine(Workbook& workbook, const std::string& line)
{
    if (line.starts_with('[')) return workbook.sheets.push_back({line.substr(1, line.size() - 2)});

    std::istringstream fields(line);
    Position cell;
    fields >> cell.row >> cell.column >> std::ws;
    std::getline(fields, workbook.sheets.back().cells[cell]);
}

void readCsvLine(Sheet& sheet, int row, const std::string& line)
{
    std::istringstream fields(line);
    int column = 0;
    for (std::string field; std::getline(fields, field, ',');) sheet.cells[{row, ++column}] = field;
}

void writeNative(std::ostream& out, const Workbook& workbook)
{
    out << kSignature << '\n';
    for (const Sheet& sheet : workbook.sheets) {
        out << '[' << sheet.name << "]\n";
        for (const auto& [cell, text] : sheet.cells)
            out << cell.row << ' ' << cell.column << ' ' << text << '\n';
    }
}

void writeCsv(std::ostream& out, const Sheet& sheet)
{
    const Position last = sheet.usedArea().last;
    for (int row = 1; row <= last.row; ++row) {
        for (int column = 1; column <= last.column; ++column) {
            if (sheet.cells.contains({row, column})) out << sheet.cells.at({row, column});
            out << (column < last.column ? ',' : '\n');
        }
    }
}

} // namespace

bool Area::contains(Position cell) const
{
    return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
           cell.column <= last.column;
}

std::string Area::label() const
{
    const bool hasAllRows = first.row == 1 && last.row == kGridRows;
    const bool hasAllColumns = first.column == 1 && last.column == kGridColumns;
    const auto corner = [&](Position cell) {
        return (hasAllRows ? "" : "R" + std::to_string(cell.row)) +
               (hasAllColumns ? "" : "C" + std::to_string(cell.column));
    };
    if (hasAllRows && hasAllColumns) return "Cells";
    return corner(first) == corner(last) ? corner(first) : corner(first) + ":" + corner(last);
}

std::optional<Position> parseCellName(const std::string& name)
{
    Position cell{0, 0};
    auto next = name.begin();
    for (; next != name.end() && *next >= 'A' && *next <= 'Z'; ++next)
        cell.column = cell.column * 26 + (*next - 'A' + 1);
    for (; next != name.end() && *next >= '0' && *next <= '9'; ++next)
        cell.row = cell.row * 10 + (*next - '0');
    return next == name.end() && Area().contains(cell) ? std::optional(cell) : std::nullopt;
}

Area Sheet::usedArea() const
{
    const Position start = cells.empty() ? Position() : cells.begin()->first;
    Area area{start, start};
    for (const auto& [cell, text] : cells) {
        area.first.column = std::min(area.first.column, cell.column);
        area.last = {cell.row, std::max(area.last.column, cell.column)};
    }
    return area;
}

std::optional<Workbook> Workbook::read(const std::string& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;

    Workbook workbook;
    bool isNative = false;
    int row = 0;
    for (std::string line; std::getline(in, line);) {
        if (++row == 1 && line == kSignature) {
            isNative = true;
            workbook.sheets.clear();
        } else if (isNative) {
            readNativeLine(workbook, line);
        } else {
            readCsvLine(workbook.sheets.front(), row, line);
        }
    }
    return workbook;
}

bool Workbook::write(const std::string& file, Format format) const
{
    std::ofstream out(file, std::ios::binary);
    if (format == Format::Native) writeNative(out, *this);
    if (format == Format::Csv) writeCsv(out, sheets.front());
    return out.flush().good();
}

Sheet& Workbook::addSheet()
{
    sheets.push_back({"Sheet" + std::to_string(sheets.size() + 1)});
    return sheets.back();
}

Sheet* Workbook::findSheet(const std::string& name)
{
    const auto found = std::ranges::find(sheets, name, &Sheet::name);
    return found == sheets.end() ? nullptr : &*found;
}

} // namespace tesk::test
