/*
 * Checks the sorting functions for int and double against std::sort on random, sorted and reversed
 * arrays of several sizes. Quicksort on its own leaves short runs unsorted, so it enters the
 * common list through quickThenInsertion, which finishes with an insertion sort. Separate tests
 * pin down what quicksort alone guarantees, how NaN is treated and how duplicates are removed.
 */
#include "tesk/math/sorting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

using testing::ElementsAre;

template <typename T>
using Sort = void (*)(int count, T* values);

void quickThenInsertion(int count, int* values)
{
    QuickSortInt(values, 0, count - 1);
    InsertSortInt(count, values);
}

void quickThenInsertion(int count, double* values)
{
    QuickSortDbl(values, 0, count - 1);
    InsertSortDbl(count, values);
}

// The element type of each list picks the matching overload of quickThenInsertion.
const std::vector<Sort<int>> kIntSorts = {SortInt, InsertSortInt, ShellSortInt, quickThenInsertion};
const std::vector<Sort<double>> kDoubleSorts = {SortDouble, InsertSortDbl, ShellSortDbl, quickThenInsertion};

template <typename T>
std::vector<T> randomValues(int count, int range)
{
    // Seeding with the count makes equal arguments give equal values. The comparison below relies
    // on this, as it draws the array to sort and the expected one in separate calls.
    std::mt19937 random(count);
    std::vector<T> values(count);
    // The cast comes before the subtraction because the generator's numbers are unsigned. A range
    // of 4 gives -2 to 1, hence many duplicates; a range of 1 gives only zeros.
    for (T& value : values) value = static_cast<int>(random() % range) - range / 2;
    return values;
}

template <typename T>
void expectAgreementWithTheStandardSort(const std::vector<Sort<T>>& sorts)
{
    for (const int count : {0, 1, 2, 6, 13, 50, 1000}) {
        for (const int range : {1, 4, 1'000'000}) {
            std::vector<T> expected = randomValues<T>(count, range);
            std::sort(expected.begin(), expected.end());
            for (const Sort<T> sort : sorts) {
                for (std::vector<T> values : {randomValues<T>(count, range), expected,
                                              std::vector<T>(expected.rbegin(), expected.rend())}) {
                    sort(count, values.data());
                    EXPECT_EQ(values, expected);
                }
            }
        }
    }
}

TEST(Sorting, EveryAlgorithmAgreesWithTheStandardSort)
{
    expectAgreementWithTheStandardSort(kIntSorts);
    expectAgreementWithTheStandardSort(kDoubleSorts);
}

TEST(Sorting, QuicksortAloneLeavesShortRunsAndTheRestOfTheArray)
{
    int five[] = {5, 4, 3, 2, 1};
    QuickSortInt(five, 0, 4);
    // Five elements are a short run and stay as they are, even in reverse order.
    EXPECT_THAT(five, ElementsAre(5, 4, 3, 2, 1));

    double six[] = {9, 6, 5, 4, 3, 2, 1, 0};
    // Sorts only indices 1 to 6, so the 9 and the 0 at the ends must stay put.
    QuickSortDbl(six, 1, 6);
    EXPECT_THAT(six, ElementsAre(9, 1, 3, 2, 4, 5, 6, 0));

    std::vector<int> values = randomValues<int>(1000, 1'000'000);
    QuickSortInt(values.data(), 0, 999);
    // The end pointer is exclusive, so this covers the values at 0 to i - 5. None may exceed
    // values[i], which means a later insertion sort moves no value by more than four places.
    for (int i = 5; i < 1000; ++i) EXPECT_LE(*std::max_element(&values[0], &values[i - 4]), values[i]);
}

TEST(Sorting, NotANumberLosesNoValue)
{
    std::vector<double> given = randomValues<double>(900, 1000);
    // Every third value becomes NaN, which leaves 600 numbers out of 900.
    for (std::size_t i = 0; i < given.size(); i += 3) given[i] = NAN;
    const auto numbersIn = [](std::vector<double> values) {
        std::erase_if(values, [](double value) { return std::isnan(value); });
        return values;
    };
    std::vector<double> expected = numbersIn(given);
    std::sort(expected.begin(), expected.end());

    for (const Sort<double> sort : kDoubleSorts) {
        std::vector<double> values = given;
        sort(900, values.data());
        // NaN breaks the order these sorts rely on, so only the survival of all numbers is
        // required, not their order.
        EXPECT_TRUE(std::ranges::is_permutation(numbersIn(values), expected));
    }
    SortDouble(900, given.data());
    // SortDouble must put the numbers first in ascending order, so cutting off the last 300
    // removes just the NaNs.
    given.resize(600);
    EXPECT_EQ(given, expected);
}

TEST(Sorting, DuplicatesAreJudgedAgainstTheLastValueKept)
{
    const auto distinct = [](int sort, std::vector<double> values) {
        int count = static_cast<int>(values.size());
        values.resize(SortRemoveDuplicate(sort, &count, values.data()));
        EXPECT_EQ(count, values.size());
        return values;
    };
    EXPECT_THAT(distinct(1, {3, 1, 1 + 5e-13, 2}), ElementsAre(1, 2, 3));
    // Without sorting, 6e-13 is dropped as equal to 0. 1.2e-12 is then compared with that 0, not
    // with the dropped value, and stays. The last 0 stays too, because its predecessor is -1.
    EXPECT_THAT(distinct(0, {0, 6e-13, 1.2e-12, -1, 0}), ElementsAre(0, 1.2e-12, -1, 0));
    EXPECT_THAT(distinct(1, {}), ElementsAre());
}

} // namespace
} // namespace tesk::test
