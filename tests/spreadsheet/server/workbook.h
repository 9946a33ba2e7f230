// The documents of the test application.
#pragma once

#include "spreadsheet/server/datum.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace tesk::test {

inline constexpr int kGridRows = 1'048'576;
inline constexpr int kGridColumns = 16'384;

struct Position {
    int row = 1;
    int column = 1;

    auto operator<=>(const Position&) const = default;
};

/// A rectangle of cells; the whole grid by default.
struct Area {
    Position first;
    Position last{kGridRows, kGridColumns};

    bool contains(Position cell) const;

    /// "R3C2:R5C4", "R3C2", "R3" for a whole row, "C2" for a whole column, or "Cells".
    std::string label() const;
};

/// The cell with a name such as "B3".
std::optional<Position> parseCellName(const std::string& name);

struct Sheet {
    std::string name;
    std::map<Position, std::string> cells{};
    std::vector<Area> merged{};

    Area usedArea() const;
};

struct Workbook {
    enum class Format { Native, Csv };

    std::deque<Sheet> sheets{{"Sheet1"}};
    std::string path;

    /// A native file is the line "workbook" and then, for each sheet, "[name]" and a line "row column text"
    /// for each cell. Any other file is read as one sheet of comma-separated values, without quoting.
    static std::optional<Workbook> read(const std::string& file);
    bool write(const std::string& file, Format format) const;

    Sheet& addSheet();
    Sheet* findSheet(const std::string& name);
};

} // namespace tesk::test
