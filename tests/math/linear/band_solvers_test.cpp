/*
 * Tests LU factoring and solving of band matrices in two storage layouts, plus repacking between
 * them, banded least squares and a tridiagonal solver. centred and pivoted pack a full matrix into
 * the layouts, usually with NaN in cells outside the matrix so that using one spoils the result.
 * The literal functions are plain reference versions that do the arithmetic in a fixed order, and
 * one test demands the same bits from the library. Factoring overwrites the band, and the solvers
 * then take that factored band, so the calls have to come in this order.
 */
#include "literal.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "tesk/tools/memory.h"

namespace tesk::test {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

// Pairs of n and hb. The last three have hb at or above n, so the band is wider than the matrix.
constexpr std::pair<int, int> kSizesAndHalfBandwidths[] = {{1, 0}, {5, 0}, {2, 1}, {12, 1}, {12, 3},
                                                           {4, 3}, {1, 2}, {3, 3}, {3, 7}};

// Row i holds columns i - hb to i + hb, which puts the diagonal at position hb in each row. With
// hb = 1, row 0 is outside, a(0, 0), a(0, 1).
Matrix centred(const Matrix& a, int hb, double outside = kNaN)
{
    return Matrix::from(a.height, 2 * hb + 1, [&](int i, int position) {
        const int j = i + position - hb;
        return j >= 0 && j < a.width ? a(i, j) : outside;
    });
}

// Rows start at column max(0, i - hb), so the first hb + 1 rows are flush with column 0 and the
// diagonal moves. With n = 4 and hb = extra = 1, row 3 is a(3, 2), a(3, 3) and two outside cells.
// The extra columns hold what row exchanges bring in from below.
Matrix pivoted(const Matrix& a, int hb, int extra, double outside = kNaN)
{
    return Matrix::from(a.height, 2 * hb + extra + 1, [&](int i, int position) {
        const int j = position + std::max(0, i - hb);
        return j < a.width ? a(i, j) : outside;
    });
}

// Copies the values before freeing, because the caller owns a block that the library allocated.
Values takeBlock(double*& block, std::size_t count)
{
    Values values(block, block + count);
    YkMemFree(reinterpret_cast<void**>(&block));
    return values;
}

TEST(BandLu, SolvesWithoutUsingWhatLiesOutsideTheMatrix)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        const Matrix a = randomBand(n, hb, 2 * hb + 3), b = randomMatrix(n, 1);
        Matrix lu = centred(a, hb), side = b, x(n, 1);
        ASSERT_EQ(YkMatLuD(lu.flat(), n, hb), 0);
        EXPECT_EQ(YkMatBandFBS(lu.flat(), n, hb, side.flat(), x.flat()), 0);
        EXPECT_LT(distance(a * x, b), 1e-14) << n << ", " << hb;
    }
}

TEST(BandLu, LeavesTheForwardSubstitutedVectorBehind)
{
    Values lu{0, 2, -1, -1, 2, -1, -1, 2, -1, -1, 2, 0}, b{1, 0, 0, 1}, x(4);
    ASSERT_EQ(YkMatLuD(lu.data(), 4, 1), 0);
    YkMatBandFBS(lu.data(), 4, 1, b.data(), x.data());
    // The multipliers are -1/2, -2/3 and -3/4, so the vector runs 1, then 1/2, then 2/3 * 1/2 =
    // 1/3, then 1 + 3/4 * 1/3 = 1.25.
    EXPECT_THAT(b, ElementsAre(1, 0.5, DoubleEq(1.0 / 3), DoubleEq(1.25)));
}

TEST(BandLu, RefusesASmallPivotWhereverItIs)
{
    const auto results = [](int place, int hb, double pivot) {
        Matrix a = identity(3);
        a(place, place) = pivot;
        // Two entries are enough for n = 3, since the last row has no exchange.
        int pivots[2];
        return std::pair(YkMatLuD(centred(a, hb).flat(), 3, hb),
                         YkMatBandPvtLuD(pivoted(a, hb, hb).flat(), pivots, 3, hb, hb));
    };
    for (int place = 0; place < 3; ++place) {
        for (const int hb : {0, 1}) {
            // The first result is for the plain method, which refuses a pivot of size 1e-9 or
            // less, and the second for the pivoted one, which refuses sizes below 1e-12. The size
            // counts, not the sign. The other entries of the column are 0, so an exchange cannot
            // help.
            EXPECT_EQ(results(place, hb, -2e-9), std::pair(0, 0));
            EXPECT_EQ(results(place, hb, 1e-9), std::pair(1, 0));
            EXPECT_EQ(results(place, hb, 1e-12), std::pair(1, 0));
            EXPECT_EQ(results(place, hb, 9e-13), std::pair(1, 1));
        }
    }
}

/// Element (i, j) of a centred or a pivoted band that is held in a matrix of its rows.
auto centredAt(Matrix& band, int hb)
{
    return [&band, hb](int i, int j) -> double& { return band(i, j - i + hb); };
}

auto pivotedAt(Matrix& band, int hb)
{
    return [&band, hb](int i, int j) -> double& { return band(i, j - std::max(0, i - hb)); };
}

/// Doolittle's method: row k of U, then column k of L, each entry less the sum of its products.
int literalBandLu(Matrix& band, int hb)
{
    const int n = band.height;
    const auto a = centredAt(band, hb);
    const auto products = [&](int i, int j, int first, int end) {
        return literal::sum(first, end, [&](int m) { return a(i, m) * a(m, j); });
    };
    // The caller makes sure that hb < n, so n = 1 implies hb = 0. Each row is then a single value
    // and band.values[i] is the diagonal.
    if (n == 1 || hb == 0) {
        for (int i = 0; i < n; ++i)
            if (std::abs(band.values[i]) <= 1e-9) return 1;
        return 0;
    }
    if (std::abs(a(0, 0)) <= 1e-9) return 1;
    for (int i = 1; i <= hb; ++i) a(i, 0) /= a(0, 0);
    for (int k = 1; k < n; ++k) {
        for (int j = k; j <= std::min(k + hb, n - 1); ++j) {
            const int lo = std::max(0, j - hb);
            // The sum is empty from here on. With hb = 1 and k = 1, j = 1 has one product, while j
            // = 2 starts at lo = 1 and stops.
            if (lo == k) break;
            a(k, j) -= products(k, j, lo, k);
        }
        for (int i = k + 1; k < n - 1 && i <= std::min(k + hb, n - 1); ++i) {
            const double s = products(i, k, std::max(0, i - hb), k);
            // Tested after row k of U has been written and before the first division. The place
            // matters because the test compares the band even when it is refused. The last pivot
            // has no rows below it and is tested at the end.
            if (std::abs(a(k, k)) <= 1e-9) return 1;
            a(i, k) = (a(i, k) - s) / a(k, k);
        }
    }
    return std::abs(a(n - 1, n - 1)) <= 1e-9;
}

void literalBandSolve(Matrix& band, int hb, Matrix& b, Matrix& x)
{
    const int n = band.height;
    const auto a = centredAt(band, hb);
    x(0, 0) = b(0, 0);
    for (int k = 1; k < n; ++k)
        x(k, 0) = b(k, 0) - literal::sum(std::max(0, k - hb), k, [&](int m) { return a(k, m) * x(m, 0); });
    // Keeps the forward substituted vector in b, as the library does, before x is overwritten from
    // the bottom up.
    b = x;
    x(n - 1, 0) = b(n - 1, 0) / a(n - 1, n - 1);
    for (int k = n - 2; k >= 0; --k)
        x(k, 0) = (b(k, 0) - literal::sum(k + 1, std::min(k + hb, n - 1) + 1,
                                          [&](int m) { return a(k, m) * x(m, 0); })) /
                  a(k, k);
}

/// Each product is subtracted on its own.
int literalPivotedBandLu(Matrix& band, int hb, int extra, std::vector<int>& pivots)
{
    const int n = band.height;
    const auto a = pivotedAt(band, hb);
    for (int k = 0; k < n - 1; ++k) {
        const int last = std::min(k + hb + 1, n);
        int p = k;
        // The strict comparison keeps the earliest row when sizes are equal.
        for (int i = k + 1; i < last; ++i)
            if (std::abs(a(i, k)) > std::abs(a(p, k))) p = i;
        if (std::abs(a(p, k)) < 1e-12) return 1;
        pivots[k] = p;
        // Swaps column k alone. The columns to the right follow one by one in the loop below, and
        // the multipliers to the left stay where they are.
        std::swap(a(p, k), a(k, k));
        for (int i = k + 1; i < last; ++i) a(i, k) /= a(k, k);
        // A row exchanged into place k comes from at most k + hb and reaches hb columns further,
        // to k + 2 * hb. So extra = hb is enough room for the fill.
        for (int j = k + 1; j < std::min(k + hb + extra + 1, n); ++j) {
            const double t = a(p, j);
            a(p, j) = a(k, j);
            a(k, j) = t;
            for (int i = k + 1; i < last; ++i) a(i, j) -= t * a(i, k);
        }
    }
    return std::abs(a(n - 1, n - 1)) < 1e-12;
}

void literalPivotedBandSolve(Matrix& band, int hb, int extra, const std::vector<int>& pivots, Matrix& b)
{
    const int n = band.height;
    const auto a = pivotedAt(band, hb);
    for (int k = 0; k < n - 1; ++k) {
        // Exchanges have to alternate with elimination, because the multipliers of earlier columns
        // were not moved with their rows. Doing all exchanges first would pair them with the wrong
        // entries.
        std::swap(b(k, 0), b(pivots[k], 0));
        for (int i = k + 1; i < std::min(k + hb + 1, n); ++i) b(i, 0) -= a(i, k) * b(k, 0);
    }
    for (int i = n - 1; i >= 0; --i) {
        b(i, 0) /= a(i, i);
        // Works by columns: once b(i, 0) is final, its share is taken from the rows above at once.
        // Summing by rows, as in literalBandSolve, could round differently.
        for (int r = std::max(0, i - hb - extra); r < i; ++r) b(r, 0) -= a(r, i) * b(i, 0);
    }
}

TEST(BandLu, BothKindsHaveTheBitsOfTheirSumsAndSingleProducts)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        // The four rounds go through both choices of each of the two varying arguments below.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << n << ", " << hb << ", round " << round);
            const Matrix a =
                literal::withZeros(randomBand(n, hb, round < 2 ? 2 * hb + 3 : 0), 0.3, round % 2);
            const Matrix b = literal::withZeros(randomMatrix(n, 1), 0.3);

            if (hb < n) { // which the centred band requires
                Matrix lu = centred(a, hb), expected = lu, side = b, expectedSide = b, x(n, 1),
                       expectedX(n, 1);
                const int result = literalBandLu(expected, hb);
                EXPECT_EQ(YkMatLuD(lu.flat(), n, hb), result);
                // Also checked when the matrix is refused, so the partly factored band has to
                // match as well.
                EXPECT_TRUE(haveSameBits(lu, expected));
                if (result == 0) {
                    YkMatBandFBS(lu.flat(), n, hb, side.flat(), x.flat());
                    literalBandSolve(expected, hb, expectedSide, expectedX);
                    EXPECT_TRUE(haveSameBits(x, expectedX));
                    EXPECT_TRUE(haveSameBits(side, expectedSide));
                }
            }
            for (const int extra : {hb, hb + 2}) {
                Matrix pivotedLu = pivoted(a, hb, extra), pivotedExpected = pivotedLu;
                std::vector<int> pivots(n, -1), expectedPivots(n, -1);
                const int result = literalPivotedBandLu(pivotedExpected, hb, extra, expectedPivots);
                ASSERT_EQ(YkMatBandPvtLuD(pivotedLu.flat(), pivots.data(), n, hb, extra), result);
                EXPECT_TRUE(haveSameBits(pivotedLu, pivotedExpected));
                // Steps that were never reached, and the last row, keep their -1 in both lists.
                EXPECT_EQ(pivots, expectedPivots);
                if (result != 0) continue;
                Matrix solution = b, expectedSolution = b;
                YkMatBandPvtFBS(pivotedLu.flat(), pivots.data(), solution.flat(), n, hb, extra);
                literalPivotedBandSolve(pivotedExpected, hb, extra, expectedPivots, expectedSolution);
                EXPECT_TRUE(haveSameBits(solution, expectedSolution));
            }
        }
    }
}

TEST(PivotedBandLu, SolvesSystemsThatNeedExchanges)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        for (const int extra : {hb, hb + 2}) {
            Matrix a = randomBand(n, hb, 0);
            // Forces an exchange in the first step. With hb = 0 no other row is in reach, so a
            // zero here would be refused instead.
            if (n > 1 && hb > 0) a(0, 0) = 0;
            const Matrix b = randomMatrix(n, 1);
            Matrix lu = pivoted(a, hb, extra), x = b;
            std::vector<int> pivots(n, -1);
            ASSERT_EQ(YkMatBandPvtLuD(lu.flat(), pivots.data(), n, hb, extra), 0);
            EXPECT_EQ(pivots.back(), -1);
            EXPECT_EQ(YkMatBandPvtFBS(lu.flat(), pivots.data(), x.flat(), n, hb, extra), 0);
            EXPECT_LT(distance(a * x, b), 1e-11) << n << ", " << hb;
        }
    }
}

TEST(PivotedBandLu, TakesTheFirstOfEqualPivots)
{
    std::vector<int> pivots(2);
    const Matrix a = Matrix::of({{1, 0, 0}, {-2, 1, 0}, {2, 1, 1}});
    ASSERT_EQ(YkMatBandPvtLuD(pivoted(a, 2, 2).flat(), pivots.data(), 3, 2, 2), 0);
    // Column 0 has -2 and 2 of equal size, so row 1 wins over row 2. After elimination column 1
    // holds 0.5 and 2, so step 1 picks row 2.
    EXPECT_THAT(pivots, ElementsAre(1, 2));
}

TEST(BandRepacking, GivesThePivotedLayoutInPlaceAndInACopy)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        const Matrix a = randomBand(n, hb, 0);
        const Values expected = pivoted(a, hb, hb, 0).values;
        Values band = centred(a, hb, 0).values;
        double* copy = nullptr;
        ASSERT_EQ(YkMatBandGetPvt(band.data(), n, hb, 1, &copy), 0);
        EXPECT_EQ(takeBlock(copy, expected.size()), expected);

        // Rows grow from 2 * hb + 1 to 3 * hb + 1 values, so the buffer needs room before
        // repacking in place: 84 to 120 values for n = 12 and hb = 3. The new cells start as NaN
        // and must all be overwritten.
        band.resize(expected.size(), kNaN);
        ASSERT_EQ(YkMatBandGetPvt(band.data(), n, hb, 0, nullptr), 0);
        EXPECT_EQ(band, expected);
    }
}

TEST(BandRepacking, PrintsOnlyWhenMemoryRunsOut)
{
    double band = 1;
    double* copy = &band;
    // Without a place to put the copy the call fails silently. The fault is created after this
    // call so that the two kinds of failure stay apart.
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkMatBandGetPvt(&band, 1, 0, 1, nullptr), 1); }), "");
    const AllocationFault fault;
    EXPECT_THAT(printedBy([&] { EXPECT_EQ(YkMatBandGetPvt(&band, 1, 0, 1, &copy), 1); }),
                testing::HasSubstr("Memory Error\n"));
    // A failed allocation must leave the caller's pointer as it was.
    EXPECT_EQ(copy, &band);
}

/// Two observations at each place where a window fits.
struct Observations {
    // A window of hb + 1 values fits at n - hb places, so n = 5 and hb = 1 give 8 observations.
    // When hb >= n there is still one place, and full() drops what sticks out.
    Observations(int variables, int halfBandwidth)
        : n(variables), hb(halfBandwidth), count(2 * std::max(1, n - hb)),
          windows(randomMatrix(count, hb + 1))
    {
        for (int k = 0; k < count; ++k) offsets.push_back(k / 2);
        // Stores the first and last observation that touch variable j. With n = 5, hb = 1 and j =
        // 2 the windows at offsets 1 and 2 do, which are observations 2 to 5.
        for (int j = 0; j < n; ++j)
            ranges.insert(ranges.end(), {2 * std::max(0, j - hb), std::min(2 * j + 1, count - 1)});
    }

    Matrix full() const
    {
        return Matrix::from(count, n, [&](int k, int j) {
            const int position = j - offsets[k];
            return position >= 0 && position <= hb ? windows(k, position) : 0;
        });
    }

    int form(int isPivoted, double** band) const
    {
        return YkMatBandGetLS(isPivoted, count, n, hb, windows.flat(), offsets.data(), ranges.data(), band);
    }

    // The order of declaration matters: count is computed from n and hb, and windows from count.
    int n, hb, count;
    Matrix windows;
    std::vector<int> offsets, ranges;
};

TEST(BandLeastSquares, FormsTheNormalEquationsInEitherLayout)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        const Observations observations(n, hb);
        const Matrix normal = transposed(observations.full()) * observations.full();
        // The result is only as wide as the matrix allows: n = 3 and hb = 7 give a reach of 2, so
        // a centred row has 5 values.
        const int reach = std::min(hb, n - 1);
        for (const int isPivoted : {0, 1}) {
            const Values expected =
                (isPivoted ? pivoted(normal, reach, reach, 0) : centred(normal, reach, 0)).values;
            double* band = nullptr;
            ASSERT_EQ(observations.form(isPivoted, &band), 0);
            EXPECT_EQ(takeBlock(band, expected.size()), expected);

            // A null pointer asks the call to allocate the band, while any other pointer is filled
            // in place. NaN shows up cells that were not written.
            Values supplied(expected.size(), kNaN);
            band = supplied.data();
            ASSERT_EQ(observations.form(isPivoted, &band), 0);
            EXPECT_EQ(supplied, expected);
        }
    }
    double* band = nullptr;
    const AllocationFault fault;
    EXPECT_EQ(Observations(5, 1).form(0, &band), 1);
}

TEST(Tridiagonal, SolvesEveryRightSide)
{
    for (const int n : {1, 2, 9}) {
        const Matrix a = randomBand(n, 1, 4), b = randomMatrix(n, 3);
        Matrix x(n, 3);
        ASSERT_EQ(YkMatSolvTriDag(n, centred(a, 1).flat(), 3, b.flat(), x.flat()), 0);
        EXPECT_LT(distance(a * x, b), 1e-14);
    }
}

TEST(Tridiagonal, FailsForATinyPivotOrLackOfMemory)
{
    const auto solve = [](const Matrix& a) {
        Matrix x(2, 1, 1);
        // The right side and the solution share storage here.
        return YkMatSolvTriDag(2, centred(a, 1).flat(), 1, x.flat(), x.flat());
    };
    EXPECT_EQ(solve(Matrix::of({{1e-12, 1}, {1, 1}})), 0);
    // Exchanging the rows would make this solvable, so the result shows that the solver takes its
    // pivots in order. The limit lies between 1e-13 and 1e-12.
    EXPECT_EQ(solve(Matrix::of({{1e-13, 1}, {1, 1}})), 1);
    EXPECT_EQ(solve(Matrix(2, 2, 1)), 1);
    const AllocationFault fault;
    // The identity has good pivots, so this failure comes from the allocation alone.
    EXPECT_EQ(solve(identity(2)), 1);
}

} // namespace
} // namespace tesk::test
