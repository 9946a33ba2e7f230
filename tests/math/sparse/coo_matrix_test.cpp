/*
 * Checks that CooMatrix keeps inserted elements as a plain list, duplicates included, and sums
 * them into one element per position, ordered by column and then row, once a query needs the sums.
 * Iterating does not trigger this compaction, so asTheyStand() shows the list as it is, while
 * compacted() forces the sums first. Compaction also works on a const matrix, so a query can
 * change what the iterators yield. Faults are switched on around single steps to check behaviour
 * when memory runs out.
 */
#include "tesk/coo_matrix.h"

#include "support/faults.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using YK::CooMatrix;

using Triplet = std::tuple<int, int, double>;
using Triplets = std::vector<Triplet>;

constexpr int kCompactionStep = 1'000'000;

CooMatrix matrixOf(const Triplets& triplets)
{
    CooMatrix matrix;
    for (const auto& [row, column, value] : triplets) matrix.Insert(row, column, value);
    return matrix;
}

Triplets asTheyStand(const CooMatrix& matrix)
{
    Triplets triplets;
    for (const auto& element : matrix) triplets.emplace_back(element.row, element.column, element.value);
    return triplets;
}

Triplets compacted(const CooMatrix& matrix)
{
    // Called for its effect alone: it compacts the list.
    matrix.Size();
    return asTheyStand(matrix);
}

// The key puts the column first to give the matrix's order. Values are added by rising magnitude,
// negative before positive on a tie, because floating-point sums depend on order and the tests
// compare exactly: 1e9, 1 and -1e9 are added as 1, -1e9, 1e9. Sums of zero stay in the list.
Triplets compactedByModel(const Triplets& triplets)
{
    std::map<std::pair<int, int>, std::multiset<std::pair<double, double>>> positions;
    for (const auto& [row, column, value] : triplets)
        positions[{column, row}].emplace(std::abs(value), value);

    Triplets sums;
    for (const auto& [position, values] : positions) {
        double sum = 0;
        for (const auto& [magnitude, value] : values) sum += value;
        sums.emplace_back(position.second, position.first, sum);
    }
    return sums;
}

TEST(CooMatrix, CompactsLikeAnOrderedMapWhateverTheIndices)
{
    std::mt19937 random(3);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const std::function<int()> indices[] = {
        [] { return 5; },
        [&] { return between(-3, 30); },
        [&] { return between(0, 3000); },
        [&] { return between(INT_MIN, INT_MAX); },
        [&] { return between(0, 50) ? between(0, 40) : (between(0, 1) ? INT_MIN : INT_MAX); },
    };
    for (const auto& index : indices) {
        CooMatrix matrix;
        // The matrix is kept between rounds, so 1 and 20 add a short unsorted tail to a long
        // compacted list. The model starts from the list as it stands, with earlier sums as single
        // values.
        for (const int count : {3000, 1, 20, 5000}) {
            for (int i = 0; i < count; ++i)
                matrix.Insert(index(), index(), between(-9, 9) * std::pow(10, between(-9, 9)));
            const Triplets expected = compactedByModel(asTheyStand(matrix));

            // Copied before either is compacted, and before the fault begins, so that both
            // compactions start from the same list.
            CooMatrix starved;
            starved = matrix;
            ASSERT_EQ(compacted(matrix), expected);
            const AllocationFault fault;
            ASSERT_EQ(compacted(starved), expected);
        }
    }
}

TEST(CooMatrix, KeepsNaNsToTheirOwnPosition)
{
    CooMatrix matrix;
    // Rows 0 and 2 each get 1000 values cycling through 0 to 3, hence 1500. Row 1 mixes NaNs with
    // numbers, and its NaN must not spread to its neighbours.
    for (int i = 0; i < 3000; ++i) matrix.Insert(i % 3, 0, i % 6 == 1 ? std::nan("") : i % 4);
    EXPECT_THAT(
        compacted(matrix),
        ElementsAre(Triplet(0, 0, 1500), testing::FieldsAre(1, 0, testing::IsNan()), Triplet(2, 0, 1500)));
    EXPECT_FALSE(matrix.IsLowerZero());
}

TEST(CooMatrix, AnswersQueriesOnTheSums)
{
    CooMatrix matrix = matrixOf({{2, 7, 1}, {5, 2, 3}, {2, 7, -1}, {4, 4, 1}, {4, 4, 1}});
    std::array<int, 4> extent{};
    matrix.Dimensions(extent[0], extent[1], extent[2], extent[3]);
    // Lowest and highest row, then lowest and highest column. Finding them leaves all five
    // elements uncompacted.
    EXPECT_THAT(extent, ElementsAre(2, 5, 2, 7));
    EXPECT_EQ(asTheyStand(matrix).size(), 5U);

    EXPECT_TRUE(matrix.IsUpperZero());
    EXPECT_FALSE(matrix.IsLowerZero());
    matrix(4, 4) += 2;
    EXPECT_EQ(matrix.SizeDiagonal(), 1);
    // The two elements at (2, 7) cancel to 0 but keep their place, although the upper triangle
    // counts as zero.
    EXPECT_EQ(asTheyStand(matrix), (Triplets{{5, 2, 3}, {4, 4, 4}, {2, 7, 0}}));

    matrix.Clear();
    matrix.Dimensions(extent[0], extent[1], extent[2], extent[3]);
    EXPECT_THAT(extent, testing::Each(-1));
    EXPECT_TRUE(matrix.IsLowerZero());
}

TEST(CooMatrix, MirrorAddsTheTransposeOffTheDiagonal)
{
    CooMatrix matrix = matrixOf({{1, 0, 1}, {0, 0, 2}, {0, 1, 4}, {2, 0, 8}});
    matrix.Mirror();
    // Positions (1, 0) and (0, 1) both become 1 + 4, while the diagonal 2 is not doubled.
    EXPECT_EQ(asTheyStand(matrix), (Triplets{{0, 0, 2}, {1, 0, 5}, {2, 0, 8}, {0, 1, 5}, {0, 2, 8}}));
}

TEST(CooMatrix, CompactsByItselfAfterAMillionInsertionsOrWhenTheReservedRoomIsFull)
{
    for (const int reserved : {0, kCompactionStep + 5}) {
        // The larger of the two limits applies, so the list must stand uncompacted at count - 1
        // elements and shrink on the next.
        const int count = std::max(reserved, kCompactionStep);
        CooMatrix matrix;
        matrix.Reserve(reserved);
        for (int i = 1; i < count; ++i) matrix(i % 3, 0) += 1;
        EXPECT_EQ(matrix.end() - matrix.begin(), count - 1);

        matrix(1, 0) += 0.5;
        ASSERT_EQ(matrix.end() - matrix.begin(), 3);
        // The compaction happens inside operator(), before 0.5 is added, so what it returns must
        // refer to the sum and not to the old slot. Row 1 received (count + 1) / 3 ones: 333333
        // for a count of 1000000.
        EXPECT_EQ(matrix.begin()[1].value, (count + 1) / 3 + 0.5);
    }
}

TEST(CooMatrix, CanBeUsedAgainAfterAMove)
{
    const Triplets first{{0, 0, 1}, {1, 1, 2}};
    const auto expectFresh = [](CooMatrix& matrix) {
        matrix.Insert(3, 3, 1);
        matrix.Insert(3, 3, 1);
        EXPECT_EQ(compacted(matrix), (Triplets{{3, 3, 2}}));
    };
    CooMatrix source = matrixOf(first);
    // Compacting first means the move must also reset what the source knows about its sorted part,
    // or its two new elements would not be summed.
    source.Size();
    CooMatrix constructed(std::move(source));
    expectFresh(source);

    CooMatrix assigned = matrixOf({{9, 9, 9}});
    // Assignment returns the matrix itself, so same is assigned under another name, and the two
    // assignments further down are a move and a copy onto itself.
    CooMatrix& same = assigned = std::move(constructed);
    expectFresh(constructed);
    assigned = std::move(same);
    assigned = same;
    EXPECT_EQ(asTheyStand(assigned), first);
}

TEST(CooMatrix, ThrowsAndKeepsItsValuesWhenItCannotGrow)
{
    CooMatrix matrix = matrixOf({{1, 0, 1}});
    const CooMatrix larger = matrixOf({{0, 0, 1}, {1, 1, 1}});
    const std::function<void()> growths[] = {[&] { matrix.Insert(2, 2, 2); }, [&] { matrix.Mirror(); },
                                             [&] { matrix = larger; }};
    for (const auto& grow : growths) {
        const AllocationFault fault(1);
        EXPECT_THROW(grow(), std::bad_alloc);
    }
    EXPECT_EQ(compacted(matrix), (Triplets{{1, 0, 1}}));
}

/// As a text stream reads it, which undoes what one adds to a line end.
std::string textOf(const char* path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(CooMatrix, PrintsItsSums)
{
    matrixOf({{1, 1, 0.25}, {2, 0, -3}, {1, 1, 1e7}}).Print("list.txt");
    EXPECT_EQ(textOf("list.txt"), "[row,column] = value (2 total elements, 1 elements on diagonal)\r\n"
                                  "[2,0] = -3\r\n[1,1] = 1e+07\r\n");

    // Each line is a column and each cell a row, and a line stops after its last element. In the
    // second table, column 0 has rows 1 and 3, column 1 is empty and column 2 has row 0. Even an
    // empty matrix gives one separator.
    const std::pair<Triplets, std::string> tables[] = {
        {{}, ";\r\n"},
        {{{0, 2, 4}, {3, 0, 2}, {1, 0, 1.5}}, ";1.5;;2;\r\n;\r\n4;\r\n"},
        {{{-1, -1, 1}, {1, 0, 2}}, "1;\r\n;2;\r\n"},
    };
    for (const auto& [triplets, text] : tables) {
        matrixOf(triplets).PrintCSV("table.csv", ';');
        EXPECT_EQ(textOf("table.csv"), text);
    }
}

TEST(CooMatrix, PrintsNothingWithoutAFile)
{
    for (const char* path : {static_cast<const char*>(nullptr), " ", "missing\\out.txt"}) {
        const CooMatrix matrix = matrixOf({{0, 0, 1}, {0, 0, 1}});
        matrix.Print(path);
        // Print leaves the duplicates alone when it cannot write, whereas PrintCSV has compacted
        // the list by the time it returns.
        EXPECT_EQ(asTheyStand(matrix).size(), 2U);
        matrix.PrintCSV(path, ',');
        EXPECT_EQ(asTheyStand(matrix).size(), 1U);
    }
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

} // namespace
} // namespace tesk::test
