/*
 * Sorts ints and doubles in place in ascending order, and removes near-duplicates from doubles.
 * SortInt and SortDouble use a library sort and then check the order, while the insertion, shell
 * and quick sorts are implemented here as templates. The quick sort leaves runs of up to five
 * elements as they are, which an insertion sort can finish with few moves.
 */
#include "tesk/math/sorting.h"

#include "tesk/math/comparisons.h"
#include "tools/errors/report.h"

#include <algorithm>
#include <boost/sort/pdqsort/pdqsort.hpp>
#include <cmath>
#include <cstddef>
#include <functional>

using namespace tesk;

namespace {

using Index = std::ptrdiff_t;

/// Sorts each of the `gap` interleaved sequences.
template <typename T>
void insertionSort(Index count, T* values, Index gap = 1)
{
    for (Index next = gap; next < count; ++next) {
        const T value = values[next];
        Index place = next;
        // Stops at an equal element, so with a gap of 1 equal values keep their order.
        for (; place >= gap && values[place - gap] > value; place -= gap) values[place] = values[place - gap];
        values[place] = value;
    }
}

template <typename T>
void shellSort(Index count, T* values)
{
    // The gaps run through 1, 4, 13, 40 and so on. For 20 values the passes use 13, 4 and 1, and
    // the last of them completes the order.
    Index gap = 1;
    while (3 * gap + 1 <= count) gap = 3 * gap + 1;
    for (; gap >= 1; gap /= 3) insertionSort(count, values, gap);
}

template <typename T>
void putInOrder(T& a, T& b)
{
    if (a > b) std::swap(a, b);
}

/// The last index of the lower part, and the first of the upper one.
struct Split {
    Index lowerLast;
    Index upperFirst;
};

template <typename T>
Split partitionAtMedianOfThree(T* values, Index first, Index last)
{
    const Index middle = (first + last) / 2;
    putInOrder(values[first], values[middle]);
    putInOrder(values[first], values[last]);
    putInOrder(values[middle], values[last]);
    // Parks the median next to the last element, which is already known to belong to the upper
    // part.
    std::swap(values[middle], values[last - 1]);

    // The first element and the pivot stop the scans, even among NaNs.
    const T pivot = values[last - 1];
    // Both indexes move before they are read, so the scans begin at first + 1 and last - 2.
    Index up = first;
    Index down = last - 1;
    for (;;) {
        while (values[++up] < pivot) {
        }
        while (values[--down] > pivot) {
        }
        if (down < up) break;
        std::swap(values[up], values[down]);
    }
    // Puts the pivot in its final place, which both returned parts leave out.
    std::swap(values[up], values[last - 1]);
    return {down, up + 1};
}

template <typename T>
void quickSort(T* values, Index first, Index last)
{
    constexpr Index kLongestRunLeft = 5;

    // Recursing only into the smaller part keeps the depth logarithmic.
    while (last - first + 1 > kLongestRunLeft) {
        const Split split = partitionAtMedianOfThree(values, first, last);
        if (split.lowerLast - first < last - split.upperFirst) {
            quickSort(values, first, split.lowerLast);
            first = split.upperFirst;
        } else {
            quickSort(values, split.upperFirst, last);
            last = split.lowerLast;
        }
    }
}

template <typename T>
void sortAndCheck(int count, T* values)
{
    if (count < 2) return;

    // The sort's unguarded scans rely on a total order, so it must not meet a NaN.
    T* const end = std::partition(values, values + count, [](T value) { return !std::isnan(value); });
    boost::sort::pdqsort_branchless(values, end, std::less<T>());

    // A comparison with a NaN is false, so the NaNs gathered at the end raise no alert.
    for (int i = 1; i < count; ++i)
        if (values[i - 1] > values[i]) logAlert(MathAlert::NotSorted, i);
}

} // namespace

void SortInt(int count, int* values)
{
    sortAndCheck(count, values);
}

void SortDouble(int count, double* values)
{
    sortAndCheck(count, values);
}

void InsertSortInt(int count, int* values)
{
    insertionSort(count, values);
}

void InsertSortDbl(int count, double* values)
{
    insertionSort(count, values);
}

void ShellSortInt(int count, int* values)
{
    shellSort(count, values);
}

void ShellSortDbl(int count, double* values)
{
    shellSort(count, values);
}

void QuickSortInt(int* values, int first, int last)
{
    quickSort(values, first, last);
}

void QuickSortDbl(double* values, int first, int last)
{
    quickSort(values, first, last);
}

// Without the sort flag the values should already be in order, because each is compared only with
// the last one kept. With a tolerance of t, the values 0, 0.6t and 1.2t leave 0 and 1.2t.
int SortRemoveDuplicate(int sort, int* count, double* values)
{
    if (*count < 2) return *count;
    if (sort) SortDouble(*count, values);

    // Not std::unique: being within a tolerance is not transitive.
    int kept = 1;
    for (int i = 1; i < *count; ++i)
        if (!YkDoubleEq(values[kept - 1], values[i])) values[kept++] = values[i];
    return *count = kept;
}
