#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesk {

/// The records of a file of separated values.
struct CsvTable {
    std::string fields;              ///< all of them in order, each with its terminator
    std::vector<std::size_t> widths; ///< how many each record has; none for an empty line
};

/// Splits `text` in time linear in its size. May throw `std::bad_alloc`.
CsvTable parseCsv(std::string_view text, std::string_view separator);

} // namespace tesk
