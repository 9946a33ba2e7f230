// Sorting arrays of numbers in place, in ascending order. Nothing here allocates.
#pragma once

#include "tesk/export.h"

/// Both sort in O(n log n) on any input; NaNs end up last. They then check their work, and log Math alert 1
/// with the index of each element that is out of order.
TESK_API void SortInt(int count, int* values);
TESK_API void SortDouble(int count, double* values);

/// Insertion sort: for a few values, or ones that are nearly in order.
TESK_API void InsertSortInt(int count, int* values);
TESK_API void InsertSortDbl(int count, double* values);

/// Shell sort with the gaps 1, 4, 13, 40 and so on.
TESK_API void ShellSortInt(int count, int* values);
TESK_API void ShellSortDbl(int count, double* values);

/// A median-of-three quicksort of `values[first]` to `values[last]` that leaves runs of up to five elements
/// unsorted among themselves, for an insertion sort to finish.
TESK_API void QuickSortInt(int* values, int first, int last);
TESK_API void QuickSortDbl(double* values, int first, int last);

/// Drops each value that is within 1e-12 of the last one kept, after `SortDouble` when `sort` is set.
/// @return the new count, which is also stored in `*count`.
TESK_API int SortRemoveDuplicate(int sort, int* count, double* values);
