/*
 * Compares the signs of the orientation and in-circle predicates with determinants computed in
 * wide integers, where nothing is rounded. The fixture draws random points on or very near a line
 * or circle, so the exact determinant is often zero or tiny. scaled turns each coordinate into an
 * integer, the exact functions build determinants from those, and the check helpers compare signs.
 * One test overwrites the global error bounds; the fixture runs ExactInit again before each test
 * body.
 */
#include "tesk/math/predicates.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace tesk::test {
namespace {

using Point = std::array<double, 2>;
using Integer = boost::multiprecision::int1024_t;

/// Exact for the coordinates of these tests, which have no bit below 2^-200.
Integer scaled(double coordinate)
{
    int exponent = 0;
    const auto digits = static_cast<std::int64_t>(std::ldexp(std::frexp(coordinate, &exponent), 53));
    // The shift must not be negative, so a nonzero coordinate needs an exponent of at least -147.
    // For 1.0, digits is 2^52 and the shift is 148, which gives 2^200.
    return digits * (Integer(1) << (exponent - 53 + 200));
}

std::array<Integer, 2> difference(const Point& a, const Point& b)
{
    return {scaled(a[0]) - scaled(b[0]), scaled(a[1]) - scaled(b[1])};
}

Integer exactOrientation(const Point& a, const Point& b, const Point& c)
{
    const auto u = difference(b, a), v = difference(c, a);
    return u[0] * v[1] - u[1] * v[0];
}

// Sums squared distances from d times cross products, so the result carries the factor 2^200 four
// times, or 2^800, and still fits in 1024 bits. It is positive when d is inside a counterclockwise
// circle a, b, c.
Integer exactInCircle(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const auto term = [&](const Point& p, const Point& q, const Point& r) {
        const auto u = difference(p, d);
        return (u[0] * u[0] + u[1] * u[1]) * exactOrientation(q, r, d);
    };
    return term(a, b, c) + term(b, c, a) + term(c, a, b);
}

int signOf(double value)
{
    return (value > 0) - (value < 0);
}

class Predicates : public testing::Test {
protected:
    Predicates() { ExactInit(); }

    // The top 53 bits scaled by 2^-52 lie in [0, 2), so the result lies in [-1, 1) and the
    // subtraction is exact.
    double uniform() { return std::ldexp(static_cast<double>(random_() >> 11), -52) - 1; }
    double ofAnySize(int binades) { return std::ldexp(uniform(), -static_cast<int>(random_() % binades)); }
    // Shifts x by -2 to 2 steps of x * 2^-52, so zero stays zero.
    double nudged(double x) { return x + x * 0x1p-52 * (static_cast<int>(random_() % 5) - 2); }

    std::array<Point, 4> nearACircle()
    {
        const Point centre = {ofAnySize(4), ofAnySize(4)};
        std::array<Point, 4> points;
        for (Point& point : points) {
            // The rational form of the unit circle: t = 1 gives (0, 1) and t = 3 gives (-0.8,
            // 0.6).
            const double t = 3 * uniform();
            point = {nudged(centre[0] + (1 - t * t) / (1 + t * t)), nudged(centre[1] + 2 * t / (1 + t * t))};
        }
        return points;
    }

    // ASSERT_EQ leaves just this helper, which is why the loops that call it also test
    // HasFailure().
    static void checkOrientation(const Point& a, const Point& b, const Point& c)
    {
        ASSERT_EQ(signOf(ykcounterclockwise(a.data(), b.data(), c.data())), exactOrientation(a, b, c).sign());
    }

    static void checkInCircle(const Point& a, const Point& b, const Point& c, const Point& d)
    {
        ASSERT_EQ(signOf(ykincircle(a.data(), b.data(), c.data(), d.data())),
                  exactInCircle(a, b, c, d).sign());
    }

    std::mt19937_64 random_;
};

TEST_F(Predicates, HaveTheConstantsOfIeeeDoubles)
{
    EXPECT_EQ(Ygsplitter, 134217729);
    EXPECT_EQ((std::array{YgccwerrboundA, YgccwerrboundB, YgccwerrboundC, YgccwerrboundD}),
              (std::array{3.3306690738754716e-16, 2.2204460492503146e-16, 1.1102230246251575e-16,
                          1.2325951644078318e-32}));
    EXPECT_EQ((std::array{YgiccerrboundA, YgiccerrboundB, YgiccerrboundC}),
              (std::array{1.1102230246251577e-15, 4.440892098500632e-16, 7.395570986446996e-32}));
}

TEST_F(Predicates, GiveTheDeterminantOfPlainPoints)
{
    const double origin[] = {0, 0}, east[] = {1, 0}, north[] = {0, 1}, corner[] = {1, 1},
                 centre[] = {0.5, 0.5};
    EXPECT_EQ(ykcounterclockwise(origin, east, north), 1);
    EXPECT_EQ(ykcounterclockwise(origin, north, east), -1);
    EXPECT_EQ(ykcounterclockwise(origin, centre, corner), 0);
    // Seen from centre, each point has squared length 0.5 and the cross products are 0, 0.5 and
    // 0.5, which gives 0.5 * 1.
    EXPECT_EQ(ykincircle(origin, east, north, centre), 0.5);
    EXPECT_EQ(ykincircle(origin, east, north, corner), 0);

    for (const double wild : {double{NAN}, HUGE_VAL}) {
        const double nowhere[] = {wild, wild};
        EXPECT_FALSE(std::isfinite(ykcounterclockwise(centre, east, nowhere)));
        EXPECT_FALSE(std::isfinite(ykincircle(centre, east, north, nowhere)));
    }
}

TEST_F(Predicates, OrientationIsExactNextToALine)
{
    // Points of very different sizes have differences that doubles cannot hold, which the later stages need.
    for (int trial = 0; trial < 10'000 && !HasFailure(); ++trial) {
        const double slope = trial % 2 ? uniform() : 1;
        const auto nearLine = [&] {
            const double x = ofAnySize(trial % 3 ? 70 : 2);
            // With slope 1 and no nudge the point is exactly on y = x, so some determinants are
            // exactly 0.
            return Point{x, random_() % 2 ? slope * x : nudged(slope * x)};
        };
        checkOrientation(nearLine(), nearLine(), nearLine());
    }
}

TEST_F(Predicates, InCircleIsExactNextToACircle)
{
    for (int trial = 0; trial < 10'000 && !HasFailure(); ++trial) {
        const auto [a, b, c, d] = nearACircle();
        checkInCircle(a, b, c, d);
    }
}

// The stage runs only when the bound falls between the estimate in doubles and the exact determinant of the
// rounded differences. That is too rare to wait for, so the bound is put there.
TEST_F(Predicates, InCircleCorrectsForRoundedDifferences)
{
    const auto valueOf = [](const Integer& exact) {
        return std::ldexp(exact.convert_to<double>(), -4 * 200);
    };
    // The estimate below is never larger than scale, apart from rounding, so it cannot clear a
    // bound of 1 times scale.
    YgiccerrboundA = 1;
    int corrected = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::array<Point, 4> points = nearACircle();
        std::array<Point, 3> rounded;
        for (int i = 0; i < 3; ++i) rounded[i] = {points[i][0] - points[3][0], points[i][1] - points[3][1]};

        double estimate = 0, scale = 0;
        for (int i = 0; i < 3; ++i) {
            const Point p = rounded[i], q = rounded[(i + 1) % 3], r = rounded[(i + 2) % 3];
            estimate += (p[0] * p[0] + p[1] * p[1]) * (q[0] * r[1] - r[0] * q[1]);
            scale += (p[0] * p[0] + p[1] * p[1]) * (std::abs(q[0] * r[1]) + std::abs(r[0] * q[1]));
        }
        // Keeps trials whose exact value is under 0.9 of the estimate, so that 0.95 of it falls
        // between the two. An estimate of 0 is skipped too, which keeps scale above 0 in the
        // division.
        if (std::abs(valueOf(exactInCircle(rounded[0], rounded[1], rounded[2], {0, 0}))) >=
            0.9 * std::abs(estimate))
            continue;

        YgiccerrboundB = 0.95 * std::abs(estimate) / scale;
        const auto [a, b, c, d] = points;
        EXPECT_NEAR(ykincircle(a.data(), b.data(), c.data(), d.data()), valueOf(exactInCircle(a, b, c, d)),
                    1e-28 * scale);
        ++corrected;
    }
    // Without this the test would pass even if every trial were skipped.
    EXPECT_GT(corrected, 50);
}

TEST_F(Predicates, TheCornersOfAnyRectangleAreOnACircle)
{
    for (int trial = 0; trial < 3000 && !HasFailure(); ++trial) {
        const double left = ofAnySize(60), right = ofAnySize(60), bottom = ofAnySize(60), top = ofAnySize(60);
        // Odd trials close the rectangle exactly and must give 0; even trials may move the last
        // corner off the circle.
        checkInCircle({left, bottom}, {right, bottom}, {right, top}, {left, trial % 2 ? top : nudged(top)});
    }
}

} // namespace
} // namespace tesk::test
