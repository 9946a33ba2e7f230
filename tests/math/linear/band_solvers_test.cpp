#include "matrix.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "tesk/tools/memory.h"

namespace tesk::test {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

constexpr std::pair<int, int> kSizesAndHalfBandwidths[] = {{1, 0}, {5, 0}, {2, 1}, {12, 1}, {12, 3},
                                                           {4, 3}, {1, 2}, {3, 3}, {3, 7}};

Matrix centred(const Matrix& a, int hb, double outside = kNaN)
{
    return Matrix::from(a.height, 2 * hb + 1, [&](int i, int position) {
        const int j = i + position - hb;
        return j >= 0 && j < a.width ? a(i, j) : outside;
    });
}

Matrix pivoted(const Matrix& a, int hb, int extra, double outside = kNaN)
{
    return Matrix::from(a.height, 2 * hb + extra + 1, [&](int i, int position) {
        const int j = position + std::max(0, i - hb);
        return j < a.width ? a(i, j) : outside;
    });
}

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
    EXPECT_THAT(b, ElementsAre(1, 0.5, DoubleEq(1.0 / 3), DoubleEq(1.25)));
}

TEST(BandLu, RefusesASmallPivotWhereverItIs)
{
    const auto results = [](int place, int hb, double pivot) {
        Matrix a = identity(3);
        a(place, place) = pivot;
        int pivots[2];
        return std::pair(YkMatLuD(centred(a, hb).flat(), 3, hb),
                         YkMatBandPvtLuD(pivoted(a, hb, hb).flat(), pivots, 3, hb, hb));
    };
    for (int place = 0; place < 3; ++place) {
        for (const int hb : {0, 1}) {
            EXPECT_EQ(results(place, hb, -2e-9), std::pair(0, 0));
            EXPECT_EQ(results(place, hb, 1e-9), std::pair(1, 0));
            EXPECT_EQ(results(place, hb, 1e-12), std::pair(1, 0));
            EXPECT_EQ(results(place, hb, 9e-13), std::pair(1, 1));
        }
    }
}

TEST(PivotedBandLu, SolvesSystemsThatNeedExchanges)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        for (const int extra : {hb, hb + 2}) {
            Matrix a = randomBand(n, hb, 0);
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

        band.resize(expected.size(), kNaN);
        ASSERT_EQ(YkMatBandGetPvt(band.data(), n, hb, 0, nullptr), 0);
        EXPECT_EQ(band, expected);
    }
}

TEST(BandRepacking, PrintsOnlyWhenMemoryRunsOut)
{
    double band = 1;
    double* copy = &band;
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkMatBandGetPvt(&band, 1, 0, 1, nullptr), 1); }), "");
    const AllocationFault fault;
    EXPECT_THAT(printedBy([&] { EXPECT_EQ(YkMatBandGetPvt(&band, 1, 0, 1, &copy), 1); }),
                testing::HasSubstr("Memory Error\n"));
    EXPECT_EQ(copy, &band);
}

/// Two observations at each place where a window fits.
struct Observations {
    Observations(int variables, int halfBandwidth)
        : n(variables), hb(halfBandwidth), count(2 * std::max(1, n - hb)),
          windows(randomMatrix(count, hb + 1))
    {
        for (int k = 0; k < count; ++k) offsets.push_back(k / 2);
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

    int n, hb, count;
    Matrix windows;
    std::vector<int> offsets, ranges;
};

TEST(BandLeastSquares, FormsTheNormalEquationsInEitherLayout)
{
    for (const auto& [n, hb] : kSizesAndHalfBandwidths) {
        const Observations observations(n, hb);
        const Matrix normal = transposed(observations.full()) * observations.full();
        const int reach = std::min(hb, n - 1);
        for (const int isPivoted : {0, 1}) {
            const Values expected =
                (isPivoted ? pivoted(normal, reach, reach, 0) : centred(normal, reach, 0)).values;
            double* band = nullptr;
            ASSERT_EQ(observations.form(isPivoted, &band), 0);
            EXPECT_EQ(takeBlock(band, expected.size()), expected);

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
        return YkMatSolvTriDag(2, centred(a, 1).flat(), 1, x.flat(), x.flat());
    };
    EXPECT_EQ(solve(Matrix::of({{1e-12, 1}, {1, 1}})), 0);
    EXPECT_EQ(solve(Matrix::of({{1e-13, 1}, {1, 1}})), 1);
    EXPECT_EQ(solve(Matrix(2, 2, 1)), 1);
    const AllocationFault fault;
    EXPECT_EQ(solve(identity(2)), 1);
}

} // namespace
} // namespace tesk::test
