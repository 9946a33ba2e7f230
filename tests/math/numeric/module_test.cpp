/*
 * Checks that YkMathInit fills the tables Sin and Cos, resets the module's globals and fails when
 * a text file is gone. To judge table entries to one unit in the last place, the first half builds
 * a small double-double arithmetic: sumOf and productOf return a rounded result with its exact
 * error, the operators combine them, and trueSine computes reference values with them. The state
 * under test is global, so each test calls startTools() before YkMathInit.
 */
#include "tesk/math_api.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace tesk::test {
namespace {

/// A number held as the unevaluated sum of two doubles, good to about 106 bits.
struct DoubleDouble {
    double hi;
    double lo = 0;
};

// Works for either order of magnitudes: lo is exactly what rounding took from hi. For 1 and 2^-60,
// sum is 1, fromB is 0 and lo is 2^-60. The parentheses matter, since regrouping the terms would
// cancel lo to nothing.
DoubleDouble sumOf(double a, double b)
{
    const double sum = a + b;
    const double fromB = sum - a;
    return {sum, (a - (sum - fromB)) + (b - fromB)};
}

/// Dekker's exact product: each factor is split into halves of 26 bits, whose products are exact.
DoubleDouble productOf(double a, double b)
{
    const auto split = [](double v) {
        // Multiplying by 2^27 + 1 and subtracting again rounds v to its upper bits; what is left
        // over fits in the lower half. The factor would overflow for values near the largest
        // double.
        const double scaled = (0x1p27 + 1) * v;
        const double high = scaled - (scaled - v);
        return std::pair(high, v - high);
    };
    const auto [aHigh, aLow] = split(a);
    const auto [bHigh, bLow] = split(b);
    const double product = a * b;
    return {product, (((aHigh * bHigh - product) + aHigh * bLow) + aLow * bHigh) + aLow * bLow};
}

DoubleDouble operator+(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble high = sumOf(a.hi, b.hi);
    return sumOf(high.hi, high.lo + a.lo + b.lo);
}

DoubleDouble operator*(DoubleDouble a, DoubleDouble b)
{
    // The product of the two low parts is left out, being below the precision kept.
    const DoubleDouble high = productOf(a.hi, b.hi);
    return sumOf(high.hi, high.lo + a.hi * b.lo + a.lo * b.hi);
}

DoubleDouble operator/(DoubleDouble a, double divisor)
{
    // The plain quotient is multiplied back exactly, and the remainder divided once more gives the
    // low part.
    const double quotient = a.hi / divisor;
    const DoubleDouble back = productOf(quotient, divisor);
    return sumOf(quotient, (a.hi - back.hi - back.lo + a.lo) / divisor);
}

DoubleDouble operator-(DoubleDouble a)
{
    return {-a.hi, -a.lo};
}

/// The sine (or cosine) of the double `angle`, to about 100 bits: the angle less the nearest multiple of π/2,
/// in double-double arithmetic with a 159-bit π/2, then the Taylor series. The three parts of π/2 are the
/// doubles nearest to π/2 and to the remainders, from mpmath at 400 bits.
DoubleDouble trueSine(double angle, bool isCosine)
{
    constexpr double kHalfPi[] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
    const double quadrants = std::nearbyint(angle / kHalfPi[0]);
    DoubleDouble reduced{angle};
    // The first part cancels most of the angle, and the smaller parts then restore the digits that
    // the cancellation laid bare. Going from large to small keeps each step accurate.
    for (const double part : kHalfPi) reduced = reduced + -productOf(quadrants, part);

    const DoubleDouble square = reduced * reduced;
    // A cosine is a sine one quadrant further on. For 180 degrees the sine gets quadrant 2, a
    // negated sine series, and the cosine quadrant 3, a negated cosine series. The angle must not
    // be negative, as % would then give a negative quadrant.
    const int quadrant = (static_cast<int>(quadrants) + (isCosine ? 1 : 0)) % 4;
    const bool isSine = quadrant % 2 == 0;
    DoubleDouble term = isSine ? reduced : DoubleDouble{1};
    DoubleDouble series = term;
    // Each term follows from the one before, so no factorial is formed. With at most about π/4
    // left of the angle, the terms fall below 2^-106 well before power 40.
    for (int power = isSine ? 3 : 2; power < 40; power += 2) {
        term = -(term * square / static_cast<double>(power * (power - 1)));
        series = series + term;
    }
    return quadrant < 2 ? series : -series;
}

TEST(MathModule, StartingFillsTheTablesAndClearsTheHooks)
{
    startTools();
    EXPECT_EQ(YkMathErrID(), -1);
    EXPECT_EQ(YgFtrVersion, 32000);
    // These values are set so that a reset by YkMathInit can be told from a state that was clear
    // all along.
    YgOptimMarchReactor.gradientSupplier = [](void*) { return 0; };
    YgMathDbgLevel = YgMathDbgGroup = 3;
    YgIdentMat3.m[1][3] = 7;

    ASSERT_EQ(YkMathInit(0, nullptr), 0);

    EXPECT_GE(YkMathErrID(), 0);
    EXPECT_EQ(YgOptimMarchReactor.gradientSupplier, nullptr);
    EXPECT_EQ(YgMathDbgLevel + YgMathDbgGroup, 0);
    EXPECT_EQ(Ygepsilon, 0x1p-53);
    EXPECT_EQ(YgIdentMat3.identity, 1);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_EQ(YgIdentMat3.m[row][column], row == column);
    for (int degrees = 0; degrees <= 360; ++degrees) {
        // The opposite vector has an angle within ±π, so adding π gives 0 to 2π. The remainder
        // compares on the circle, where 0 and 360 degrees are the same.
        const double angle = std::atan2(-Sin[degrees], -Cos[degrees]) + std::numbers::pi;
        EXPECT_NEAR(std::remainder(angle * 180 / std::numbers::pi - degrees, 360), 0, 1e-12);
    }
    EXPECT_EQ(Sin[90], 1);
    // The double next to 2π falls short of it by about 2.4e-16, so its sine is slightly negative
    // instead of 0.
    EXPECT_LT(Sin[360], 0) << "computed, not copied from the first entry";
}

TEST(MathModule, TheTablesHoldSinesAndCosinesToAnUlp)
{
    startTools();
    ASSERT_EQ(YkMathInit(0, nullptr), 0);
    for (int degrees = 0; degrees <= 360; ++degrees) {
        // The reference is taken at the rounded angle, so rounding in the conversion is not held
        // against the table: Sin[180] should be about 1.2e-16, not 0.
        const double angle = degrees * 0.017453292519943295;
        for (const bool isCosine : {false, true}) {
            const DoubleDouble expected = trueSine(angle, isCosine);
            const double entry = (isCosine ? Cos : Sin)[degrees];
            const double ulp = std::nextafter(std::abs(expected.hi), HUGE_VAL) - std::abs(expected.hi);
            // The entry and expected.hi are close, so their difference is exact and the low part
            // still counts.
            EXPECT_LE(std::abs((entry - expected.hi) - expected.lo), ulp)
                << (isCosine ? "Cos[" : "Sin[") << degrees << "] = " << entry << ", not " << expected.hi;
        }
    }
}

TEST(MathModule, KeepsItsAlertFileOverARestart)
{
    startTools();
    ASSERT_EQ(YkMathInit(0, nullptr), 0);
    const int id = YkMathErrID();
    EXPECT_EQ(YkMathExit(), 0);
    EXPECT_EQ(YkMathErrID(), id);
    EXPECT_EQ(YkMathInit(0, nullptr), 0);
    EXPECT_EQ(YkMathErrID(), id);
}

TEST(MathModule, FillsNothingWithoutItsFiles)
{
    startTools();
    for (const char* file : {"text/Math.ALERT", "text/Math.MSG"}) {
        // The texts are installed afresh in each round, so that only the one file removed next is
        // absent.
        installTexts();
        ASSERT_TRUE(std::filesystem::remove(file));
        EXPECT_EQ(YkMathInit(0, nullptr), 1) << file;
        // A filled table has 1 here.
        EXPECT_EQ(Cos[0], 0);
    }
}

} // namespace
} // namespace tesk::test
