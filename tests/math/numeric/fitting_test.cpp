/*
 * Checks a line fit, a fit of a constant with one cosine and sine, and an extrapolation, on points
 * small enough to work out by hand. Small helpers pack the status and output of a call into one
 * value for comparison. The extrapolation also depends on a global version number, which the last
 * test sets itself.
 */
#include "tesk/math_api.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace tesk::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;
using Values = std::vector<double>;

/// Both outputs in a row; nothing after a failure.
Values fittedLine(const Values& points, int mode = 1, int stride = 2)
{
    // The first pair is a point on the line; the second is its other end or a direction, depending
    // on the mode.
    Values ends(4);
    const int n = static_cast<int>(points.size()) / stride;
    return YkLinLS2D(points.data(), n, stride, mode, 1e-9, &ends[0], &ends[2]) == 0 ? ends : Values{};
}

TEST(LineFit, RegressesOnTheCoordinateThatSpreadsMore)
{
    // The residuals 1, -2, 1 are orthogonal to every line.
    EXPECT_THAT(fittedLine({10, -1, 99, 20, 3, 99, 0, 1, 99}, 1, 3), ElementsAre(0, 0, 20, 2));
    // y spreads over 20 and x over 4, so x is fitted on y: x = 0.1 y, which runs from (0, 0) to
    // (2, 20).
    EXPECT_THAT(fittedLine({-1, 10, 3, 20, 1, 0}), ElementsAre(0, 0, 2, 20));
    EXPECT_THAT(fittedLine({4, 2, 4, -1, 4, 7}), ElementsAre(4, -1, 4, 7));
}

TEST(LineFit, TheModeChoosesBetweenAnEndAndADirection)
{
    const Values two = {5, 6, 1, 2}, three = {5, 6, 3, 4, 1, 2};
    EXPECT_THAT(fittedLine(two, 1), ElementsAre(5, 6, 1, 2));
    EXPECT_THAT(fittedLine(two, 2), ElementsAre(5, 6, -4, -4));
    // Mode 0 acts like mode 2 for two points but like mode 1 for three. Two points also keep their
    // order, while three give a line from the lower end.
    EXPECT_THAT(fittedLine(two, 0), ElementsAre(5, 6, -4, -4));
    EXPECT_THAT(fittedLine(three, 2), ElementsAre(1, 2, 4, 4));
    EXPECT_THAT(fittedLine(three, 0), ElementsAre(1, 2, 5, 6));
}

TEST(LineFit, RefusesPointsThatCoincide)
{
    EXPECT_THAT(fittedLine({1, 2}), IsEmpty());
    // The points lie 1e-10 apart, within the 1e-9 that the helper passes as tolerance.
    EXPECT_THAT(fittedLine({1, 2, 1, 2 + 1e-10}), IsEmpty());
    // Seven equal points whose coordinate is not exact in binary, so sums over them may round and
    // fake a spread.
    for (const double x : {0.1, 1e6 + 0.1, 1e8 / 3})
        EXPECT_THAT(fittedLine({x, x, x, x, x, x, x, x, x, x, x, x, x, x}), IsEmpty()) << x;
}

TEST(LineFit, StaysAccurateFarFromTheOrigin)
{
    for (const double offset : {1e3 / 3, 5e4, 1e6, 1e8 / 3, 1e9, 1e10 / 7}) {
        // One slanted and one upright line, so either coordinate gets to be the one regressed on.
        for (const auto& [dx, dy] : {std::pair{1.0, 0.5}, {0.0, 1.0}}) {
            Values points;
            for (int i = 0; i <= 10; ++i)
                points.insert(points.end(), {offset + dx * i / 10, offset + dy * i / 10});
            EXPECT_THAT(fittedLine(points),
                        Pointwise(DoubleNear(2e-3), {offset, offset, offset + dx, offset + dy}))
                << offset;
        }
    }
}

TEST(HarmonicFit, LeavesResidualsOrthogonalToItsTerms)
{
    const double angles[] = {0.1, 0.9, 2, 2.2, 4, 5.5}, values[] = {3, -1, 4, 1, -5, 9};
    double c[3];
    ASSERT_EQ(YkTrigLS(6, angles, values, c), 0);

    Values moments(3);
    for (int i = 0; i < 6; ++i) {
        const double terms[] = {1, std::cos(angles[i]), std::sin(angles[i])};
        // Sums the residuals times each term; all three sums vanish at the least squares solution.
        for (int k = 0; k < 3; ++k)
            moments[k] += terms[k] * (values[i] - c[0] - c[1] * terms[1] - c[2] * terms[2]);
    }
    EXPECT_THAT(moments, testing::Each(DoubleNear(0, 1e-13)));
    // Two samples cannot determine three coefficients.
    EXPECT_NE(YkTrigLS(2, angles, values, c), 0);
}

std::pair<int, double> extrapolatedTo10(const Values& points)
{
    // A failing call must still write 0 here, as the expected pairs below show; a NaN would
    // compare unequal.
    double y = NAN;
    const int result = YkExtrap2DPt(static_cast<int>(points.size() / 2), points.data(), 10, &y);
    return {result, y};
}

TEST(Extrapolation, FollowsALineOrAParabola)
{
    // The slope is 2, so 5 + 2 * 8 = 21.
    EXPECT_EQ(extrapolatedTo10({1, 3, 2, 5}), std::pair(0, 21.0));
    EXPECT_EQ(extrapolatedTo10({0, 3, 1, 4, 3, 18}), std::pair(0, 193.0)); // 2x² - x + 3
    EXPECT_EQ(extrapolatedTo10({1, 3, 1, 5}), std::pair(1, 0.0));
    EXPECT_EQ(extrapolatedTo10({1, 3}), std::pair(1, 0.0));
    // Four points are refused even though they lie on one line.
    EXPECT_EQ(extrapolatedTo10({0, 0, 1, 1, 2, 2, 3, 3}), std::pair(1, 0.0));
}

TEST(Extrapolation, FallsBackOnTheChordsFromVersion1343On)
{
    YgFtrVersion = 1343;
    // The chords reach 10 and -8 at x = 10, and the result is twice the second less the first:
    // -26.
    EXPECT_EQ(extrapolatedTo10({0, 0, 1, 1, 0, 2}), std::pair(0, 2 * -8.0 - 10));
    // An upright chord counts as 0: the line through (1, 3) and (2, 5) gives 21 at 10.
    EXPECT_EQ(extrapolatedTo10({1, 3, 1, 3, 2, 5}), std::pair(0, 2 * 21.0));
    // Here the second chord is upright, so 2 * 0 - 21 remains.
    EXPECT_EQ(extrapolatedTo10({1, 3, 2, 5, 2, 5}), std::pair(0, -21.0));
    EXPECT_EQ(extrapolatedTo10({1, 3, 1, 4, 1, 5}), std::pair(0, 0.0));
    // The version is a global of the library and stays at 1342 after this test.
    YgFtrVersion = 1342;
    EXPECT_EQ(extrapolatedTo10({0, 0, 1, 1, 0, 2}), std::pair(1, 0.0));
}

} // namespace
} // namespace tesk::test
