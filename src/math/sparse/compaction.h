// The order of a sparse matrix's triplets, and how they are brought into it.
#pragma once

#include "tesk/coo_matrix.h"

#include <span>

namespace tesk::sparse {

struct Extent {
    int minRow;
    int maxRow;
    int minColumn;
    int maxColumn;
};

/// The extreme indices of at least one element.
Extent extentOf(std::span<const YK::CooMatrixElement> elements);

/// Orders by column, then by row.
inline bool isBefore(const YK::CooMatrixElement& a, const YK::CooMatrixElement& b)
{
    return a.column != b.column ? a.column < b.column : a.row < b.row;
}

/// Sorts by position and replaces the elements of each by their sum, taken from the smallest magnitude up,
/// so that it does not depend on the order they came in. Without spare memory it is only slower.
void compact(std::vector<YK::CooMatrixElement>& elements) noexcept;

} // namespace tesk::sparse
