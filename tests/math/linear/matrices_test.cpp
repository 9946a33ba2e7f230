/*
 * Exercises the library's full, symmetric and band matrix records, then its three-level array,
 * band width, product and transposition. Expected results are literal numbers or come from the
 * plain loops of the test `Matrix`. Records allocated by the library go back to its own free
 * functions, while a record taken from a `Matrix` only points into that matrix. Under a sweep,
 * `attempt` runs the call and tells whether it failed, and the checks after it branch on that
 * answer.
 */
#include "matrix.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "tesk/tools/memory.h"

#include <numeric>

namespace tesk::test {
namespace {

using testing::ElementsAre;

TEST(MatrixRecords, PackTheirRowsIntoOneBlock)
{
    // Offsets from the first row, counted in doubles; they mean something only if the rows share
    // one block.
    const auto starts = [](const auto& record) {
        std::vector<std::ptrdiff_t> offsets;
        for (int i = 0; i < record.n; ++i) offsets.push_back(record.rows[i] - record.rows[0]);
        return offsets;
    };
    YsSymMatrix symmetric;
    ASSERT_EQ(YkSymMatAlloc(4, &symmetric), 0);
    // Row i holds the i + 1 entries up to the diagonal, so it starts at i(i + 1) / 2.
    EXPECT_THAT(starts(symmetric), ElementsAre(0, 1, 3, 6));
    YkSymMatFree(&symmetric);
    EXPECT_EQ(symmetric.rows, nullptr);

    // Row i runs from the diagonal over at most hb + 1 entries and ends at the last column:
    // lengths 3, 3, 3, 2, 1 give these starts.
    EXPECT_THAT(starts(Band(Matrix(5, 5), 2)), ElementsAre(0, 3, 6, 9, 11));
    // A band wider than the matrix is cut to it, which leaves lengths 3, 2, 1.
    EXPECT_THAT(starts(Band(Matrix(3, 3), 9)), ElementsAre(0, 3, 5));
}

TEST(MatrixRecords, RefuseBadSizesAndNullRecords)
{
    YsGenMatrix full;
    // No rows is a valid size and still leaves a readable, null `rows[0]`; no columns is refused
    // below.
    ASSERT_EQ(YkGenMatAlloc(0, 3, &full), 0);
    EXPECT_EQ(full.rows[0], nullptr);
    EXPECT_EQ(GenMatrixPurge(&full), 0);
    EXPECT_EQ(YkGenMatAlloc(3, 0, &full), 1);

    YsSymMatrix symmetric;
    YsBndMatrix band;
    // A triangle of 70'000 rows has 70'000 * 70'001 / 2 = 2'450'035'000 entries, more than a
    // 32-bit int can count.
    for (const int n : {0, -1, 70'000}) {
        EXPECT_EQ(YkSymMatAlloc(n, &symmetric), 1) << n;
        EXPECT_EQ(YkBndMatAlloc(70'000, n, &band), 1) << n;
        // The records were given no values here, so freeing them relies on what the refused
        // allocation left in them.
        YkSymMatFree(&symmetric);
        YkBndMatFree(&band);
    }
    EXPECT_EQ(YkSymMatCopy(&symmetric, nullptr), 1);
    EXPECT_EQ(YkGenMatAlloc(1, 1, nullptr), 1);
    EXPECT_EQ(YkBndMatClear(nullptr), 1);
    EXPECT_EQ(YkSymMatPrint(nullptr), 1);
    // Freeing a null record counts as success, unlike the other calls on null.
    EXPECT_EQ(YkGenMatFree(nullptr), 0);
}

/// Copies `source`, under every failure too, and prints the copy before and after clearing it.
template <typename Record>
void checkCopy(const Record& source, auto copy, auto clear, auto print, auto release, std::string text)
{
    sweep<AllocationFault>([&](auto attempt) {
        Record twin{};
        // Neither result of the copy, so a call that never ran fails the check below.
        int result = -1;
        const bool hasFailed = attempt([&] { result = copy(&source, &twin); });
        ASSERT_EQ(result, hasFailed);
        if (hasFailed) return;

        EXPECT_EQ(printedBy([&] { print(&twin); }), text);
        EXPECT_EQ(clear(&twin), 0);
        // Each sample entry ends in .5, so its absence shows that all of them were cleared,
        // whatever the layout.
        EXPECT_THAT(printedBy([&] { print(&twin); }), testing::Not(testing::HasSubstr(".5")));
        // The source must still print its values after its twin was cleared, which proves that
        // they share no entries.
        EXPECT_EQ(printedBy([&] { print(&source); }), text);
        release(&twin);
    });
}

TEST(MatrixRecords, AreCopiedPrintedAndCleared)
{
    Matrix a = Matrix::of({{1.5, -2.5}, {3.5, 4.5}});
    checkCopy(*a.record(), YkGenMatCopy, YkGenMatClear, YkGenMatPrint, YkGenMatFree,
              "row[0]:   1.5000  -2.5000 \nrow[1]:   3.5000   4.5000 \n");
    // The record type is named because deduction would give `Band`, which has no default
    // constructor for the twin.
    checkCopy<YsBndMatrix>(Band(a, 1), YkBndMatCopy, YkBndMatClear, YkBndMatPrint, YkBndMatFree,
                           "row[0]:   1.5000  -2.5000 \nrow[1]:   4.5000 \n");
    // Two rows laid over the flat values 1.5, -2.5, 3.5: the first has one entry and the second
    // two. The matrix owns them, so this record is not freed.
    double* triangle[] = {a.flat(), a.flat() + 1};
    checkCopy(YsSymMatrix{2, triangle}, YkSymMatCopy, YkSymMatClear, YkSymMatPrint, YkSymMatFree,
              "row[0]:   1.5000 \nrow[1]:  -2.5000   3.5000 \n");
}

TEST(ThreeLevelArray, IsContiguousOrNull)
{
    sweep<AllocationFault>([](auto attempt) {
        double*** array = nullptr;
        const bool hasFailed = attempt([&] { array = YkMemAllocA3Dbl(2, 3, 4); });
        ASSERT_EQ(array == nullptr, hasFailed);
        if (array) {
            // Numbers all 24 entries through the first pointer; [1][1][3] is then 1 * 12 + 1 * 4 +
            // 3 = 19.
            std::iota(array[0][0], array[0][0] + 24, 0.0);
            EXPECT_EQ(array[1][1][3], 19);
        }
        // Also reached with null after a failure, which must be accepted.
        EXPECT_EQ(YkMemFreeArr3D(array), 0);
    });
    // 2^16 * 2^16 entries are 2^32, which wraps to 0 in 32 bits.
    EXPECT_EQ(YkMemAllocA3Dbl(1 << 16, 1 << 16, 1), nullptr);
}

TEST(BandWidth, IsNegatedForAMatrixThatIsNotSymmetric)
{
    // An entry of 9e-13 counts as zero and one of 1e-12 widens the band. The lone 1e-12 still
    // passes as symmetric, but 2e-12 against 0 does not. A zero on the diagonal raises the width
    // from 0 to 1, a NaN makes the matrix unsymmetric, and equal infinities match although their
    // difference is a NaN.
    const std::pair<std::vector<Values>, int> cases[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 0},
        {{{1, 2, 9e-13}, {2, 1, 3}, {0, 3, 1}}, 1},
        {{{1, 0, 1e-12}, {0, 1, 0}, {0, 0, 1}}, 2},
        {{{1, 0, 0}, {2e-12, 1, 0}, {0, 0, 1}}, -1},
        {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, 1},
        {{{1, 0, 0}, {0, 1, 0}, {kNaN, 0, 1}}, -2},
        {{{1, kInfinity, 0}, {kInfinity, 1, 0}, {0, 0, 1}}, 1},
    };
    for (const auto& [rows, expected] : cases) {
        int hb = 99;
        EXPECT_EQ(GetSemiBndWidth(Matrix::of(rows).record(), 3, &hb), 0);
        EXPECT_EQ(hb, expected) << testing::PrintToString(rows);
    }
    int hb = 0;
    EXPECT_EQ(GetSemiBndWidth(Matrix(3, 4).record(), 3, &hb), 1);
}

TEST(BandRecord, StandsForTheUpperBandMirrored)
{
    // Not symmetric, so a lower entry shows where it came from: with hb = 2, full(3, 1) must be
    // a(1, 3).
    const Matrix a = randomMatrix(5, 5);
    for (const int hb : {0, 2, 4, 5, 40}) {
        const Band band(a, hb);
        YsGenMatrix full;
        // The width must be the one the record was made with; even 41 is refused for 40, though
        // both cover the whole matrix.
        EXPECT_EQ(SymBnd2FullMat(&band, 5, hb + 1, &full), 1);
        ASSERT_EQ(SymBnd2FullMat(&band, 5, hb, &full), 0);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(full.rows[i][j], std::abs(i - j) > hb ? 0 : a(std::min(i, j), std::max(i, j)));
        YkGenMatFree(&full);
    }
}

/// `a` with a border of NaNs on its right.
Matrix padded(const Matrix& a, int border)
{
    return Matrix::from(a.height, a.width + border,
                        [&](int i, int j) { return j < a.width ? a(i, j) : kNaN; });
}

TEST(MatrixProduct, HasTheBitsOfSumsInOrderForEveryShapeAndTransposition)
{
    const std::array<int, 3> shapes[] = {{1, 1, 1},  {3, 3, 3},    {4, 4, 4}, {2, 4, 3},
                                         {7, 13, 5}, {9, 71, 261}, {3, 5, 0}};
    // With a depth of 0 the product is a sum of nothing, so the NaNs it starts with must still be
    // overwritten by zeros.
    for (const auto [rows, columns, depth] : shapes) {
        const Matrix a = randomMatrix(rows, depth), b = randomMatrix(depth, columns);
        for (int mode = 0; mode < 4; ++mode) {
            // Bit 0 of the mode stores the left factor transposed and bit 1 the right one; the
            // flags passed below undo that. The border makes the stride larger than the width, and
            // a read beyond the width brings a NaN into the product.
            const Matrix left = padded(mode & 1 ? transposed(a) : a, 1);
            const Matrix right = padded(mode & 2 ? transposed(b) : b, 2);
            Matrix product(rows, columns + 3, kNaN);
            YkMatMult(left.flat(), left.width, left.height, left.width - 1, mode & 1, right.flat(),
                      right.width, right.height, right.width - 2, mode / 2, product.flat(), product.width);
            // The three border columns of the product must still be NaN, so a write past the width
            // shows too.
            EXPECT_TRUE(haveSameBits(product, padded(a * b, 3))) << rows << " rows, mode " << mode;
        }
    }
}

TEST(MatrixProduct, WritesNothingForUnknownFlags)
{
    const double one = 1;
    double product = 5;
    // The call returns 0 even for an unknown flag, so the untouched 5 is what shows the refusal; a
    // product would give 1.
    EXPECT_EQ(YkMatMult(&one, 1, 1, 1, 0, &one, 1, 1, 1, 2, &product, 1), 0);
    EXPECT_EQ(YkMatMult(&one, 1, 1, 1, -1, &one, 1, 1, 1, 0, &product, 1), 0);
    EXPECT_EQ(product, 5);
}

TEST(MatrixTranspose, MovesGroupsTogetherOrNotAtAll)
{
    for (const Matrix& a : {randomMatrix(4, 4), randomMatrix(2, 3)}) {
        Matrix result = a;
        YkMatGetXpose(result.flat(), a.height, a.width, 1);
        // Only the values are compared, since `result` keeps the height and width of `a`.
        EXPECT_EQ(result.values, transposed(a).values);
    }
    sweep<AllocationFault>([](auto attempt) {
        // Two by two groups of two: the groups (3, 4) and (5, 6) change places, and the order
        // within each stays.
        const Values before{1, 2, 3, 4, 5, 6, 7, 8}, after{1, 2, 5, 6, 3, 4, 7, 8};
        Values pairs = before;
        const bool hasFailed = attempt([&] { YkMatGetXpose(pairs.data(), 2, 2, 2); });
        EXPECT_EQ(pairs, hasFailed ? before : after);
    });
}

} // namespace
} // namespace tesk::test
