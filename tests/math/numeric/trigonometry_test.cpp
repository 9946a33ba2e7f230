/*
 * Checks the trigonometric and hyperbolic functions, which write their value through a pointer and
 * return 1 outside their domain. A table pairs each function with a reference formula and with
 * arguments inside and outside the domain, and one test runs through the whole table. Further
 * tests look at arguments within rounding distance of a domain's end, at the digits and symmetry
 * of YkAsinh, and at the angles of vectors.
 */
#include "tesk/math/trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace tesk::test {
namespace {

using std::numbers::pi;

struct Function {
    const char* name;
    int (*evaluate)(double, double*);
    // Gives the expected value, in many rows by an identity instead of the standard function of
    // the same name.
    double (*reference)(double);
    std::vector<double> inside;
    std::vector<double> outside;
};

// Values 5e-13 away from a multiple of π must be refused like the multiple itself, and 11π shows
// that this is not limited to the first period.
const std::vector<double> kZerosOfSine = {0, 5e-13, pi, -pi, 11 * pi, -11 * pi, pi - 5e-13};
const std::vector<double> kZerosOfCosine = {pi / 2, -pi / 2, 3 * pi / 2, 11 * pi / 2 + 5e-13};

// Some formulas are shaped by their extreme arguments. For acosh, dividing by x twice avoids
// squaring 1e308, which would overflow. For sech(1000) the exponential overflows to infinity and
// the reference is exactly 0.
const Function kFunctions[] = {
    {"tan", YkTan, [](double x) { return std::sin(x) / std::cos(x); }, {0.3, -2, 40}, kZerosOfCosine},
    {"sec", YkSec, [](double x) { return 1 / std::sin(x + pi / 2); }, {0, -2}, kZerosOfCosine},
    {"cot", YkCot, [](double x) { return std::cos(x) / std::sin(x); }, {0.3, -2, 1e-11}, kZerosOfSine},
    {"csc", YkCsc, [](double x) { return 1 / std::cos(x - pi / 2); }, {0.3, -2}, kZerosOfSine},
    {"acos", YkAcos, std::acos, {-1, -0.4, 0.9, 1}, {1.1, -1 - 2e-12}},
    {"asin", YkAsin, std::asin, {-1, -0.4, 0.9, 1}, {1.1, -1 - 2e-12}},
    {"asec", YkAsec, [](double x) { return std::acos(1 / x); }, {-3, -1, 1, 2}, {0, 0.5, -1 + 2e-12}},
    {"acsc", YkAcsc, [](double x) { return std::asin(1 / x); }, {-3, -1, 1, 2}, {0, 0.5, -1 + 2e-12}},
    {"acot", YkAcot, [](double x) { return std::atan2(1, x); }, {-3, 0, 2}, {}},
    {"sech", YkSech, [](double x) { return 2 / (std::exp(x) + std::exp(-x)); }, {-3, 0, 1000}, {}},
    {"csch", YkCsch, [](double x) { return 2 / (std::exp(x) - std::exp(-x)); }, {-3, 0.5}, {0, -5e-13}},
    {"coth", YkCoth, [](double x) { return std::cosh(x) / std::sinh(x); }, {-3, 0.5}, {0, 5e-13}},
    {"asinh", YkAsinh, std::asinh, {-2, 0, 3, 1e200, 1e308}, {}},
    {"acosh",
     YkAcosh,
     [](double x) { return std::asinh(x * std::sqrt(1 - 1 / x / x)); },
     {1, 3, 1e200, 1e308},
     {0.9, -2}},
    {"atanh", YkAtanh, std::atanh, {-0.9, 0, 0.5}, {1, -1, 1 - 5e-13, 2}},
    {"acoth", YkAcoth, [](double x) { return std::atanh(1 / x); }, {-3, 1.5}, {0, 1, -1 - 5e-13}},
    {"asech",
     YkAsech,
     [](double x) { return std::acosh(1 / x); },
     {1e-12, 0.5, 1},
     {0, -1e-12, -0.5, -1, 1.1}},
    {"acsch",
     YkAcsch,
     [](double x) { return std::asinh(1 / x); },
     {-3, 0.5, 1e-12, -1e-12, -1e200},
     {0, 5e-13}},
};

TEST(Trigonometry, GivesValuesInsideTheDomainAndLeavesTheOutputAloneOutside)
{
    for (const Function& function : kFunctions) {
        SCOPED_TRACE(function.name);
        for (const double x : function.inside) {
            double value = NAN;
            EXPECT_EQ(function.evaluate(x, &value), 0) << x;
            const double expected = function.reference(x);
            // The tolerance is relative, so where the reference is 0, as for acos(1), the value
            // must be exactly 0.
            EXPECT_NEAR(value, expected, 1e-14 * std::abs(expected)) << x;
        }
        for (const double x : function.outside) {
            // A value that no function is asked for here, so that any write on failure shows.
            double value = 42;
            EXPECT_EQ(function.evaluate(x, &value), 1) << x;
            EXPECT_EQ(value, 42) << x;
        }
    }
}

TEST(Trigonometry, AnArgumentNextToADomainsEndCountsAsThatEnd)
{
    const struct {
        int (*evaluate)(double, double*);
        double end;
        double value;
    } cases[] = {{YkAcos, 1, 0},      {YkAcos, -1, pi}, {YkAsin, -1, -pi / 2}, {YkAsec, -1, pi},
                 {YkAcsc, 1, pi / 2}, {YkAcosh, 1, 0},  {YkAsech, 1, 0}};
    for (const auto& [evaluate, end, expected] : cases) {
        // Each end is approached from both sides. Just outside, acos(1 + 5e-13) would be NaN; just
        // inside, acos(1 - 5e-13) would be about 1e-6. Both must give exactly 0.
        for (const double offset : {-5e-13, 5e-13}) {
            double value = NAN;
            EXPECT_EQ(evaluate(end + offset, &value), 0);
            EXPECT_EQ(value, expected);
        }
    }
}

TEST(Trigonometry, AsinhIsOddAndKeepsItsDigitsEverywhere)
{
    // The inverse hyperbolic sine of each double x, computed with mpmath at 300 bits and rounded to double.
    const std::pair<double, double> cases[] = {
        {1e-300, 1e-300},
        {1e-17, 1e-17},
        {1e-10, 1e-10},
        {0.01, 0.009999833340832888},
        {0.3, 0.29567304756342244},
        {0.7, 0.6526665660823557},
        {1, 0.881373587019543},
        {1e5, 12.206072645555174},
        {1e7, 16.811242831518268},
        {2e8, 19.806975105072254},
        {1e10, 23.7189981105004},
        {1e200, 461.2101657793691},
        {1e308, 709.889355822726},
    };
    // Counted in units in the last place of the expected value. The textbook log(x + sqrt(x² + 1))
    // would miss this at both ends: it gives 0 for 1e-17 and overflows for 1e200.
    constexpr double kUlps = 3;
    for (const auto& [x, expected] : cases) {
        double value = NAN;
        double valueOfMinusX = NAN;
        EXPECT_EQ(YkAsinh(x, &value), 0);
        EXPECT_EQ(YkAsinh(-x, &valueOfMinusX), 0);
        EXPECT_NEAR(value, expected, kUlps * (std::nextafter(expected, HUGE_VAL) - expected)) << x;
        // Exact equality: changing the sign of x may not change a single digit.
        EXPECT_EQ(valueOfMinusX, -value) << x;
    }
}

TEST(Trigonometry, AnglesOfVectorsGoRoundTheCircle)
{
    double angle = NAN;
    for (int sixteenths = 0; sixteenths < 16; ++sixteenths) {
        const double expected = sixteenths * pi / 8;
        // Vectors of length 3 show that the length does not matter. YkAtan answers from 0 up to 2π
        // and YkAtan2 from -π to π, so step 9 gives 9π/8 from the first and -7π/8 from the second.
        YkAtan(3 * std::sin(expected), 3 * std::cos(expected), &angle);
        EXPECT_NEAR(angle, expected, 1e-14);
        YkAtan2(3 * std::sin(expected), 3 * std::cos(expected), &angle);
        EXPECT_NEAR(angle, sixteenths <= 8 ? expected : expected - 2 * pi, 1e-14);
    }

    // A y this close to 0 counts as 0; otherwise the angle would jump to almost 2π. With both
    // coordinates that small the angle is 0 as well.
    YkAtan(-5e-13, 1, &angle);
    EXPECT_EQ(angle, 0);
    YkAtan2(5e-13, -5e-13, &angle);
    EXPECT_EQ(angle, 0);
    // Within the tolerance the small negative angle is kept as it is, neither wrapped nor set to
    // 0. With the tighter tolerance below it wraps to 2π - 1e-9.
    YkAtanTol(-1e-9, 1, 1e-6, &angle);
    EXPECT_DOUBLE_EQ(angle, -1e-9);
    YkAtanTol(-1e-9, 1, 1e-10, &angle);
    EXPECT_DOUBLE_EQ(angle, 2 * pi - 1e-9);
}

} // namespace
} // namespace tesk::test
