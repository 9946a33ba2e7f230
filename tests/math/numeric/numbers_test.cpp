/*
 * Checks the small numeric helpers: tolerant comparisons, wrapping, rounding, fractions, random
 * numbers, index stepping and array utilities. Most tests run a table of inputs through one
 * function and compare exactly, since the inputs are chosen so that the right result is a definite
 * double. Small wrappers such as bounded() and the lambdas turn output parameters into return
 * values. The rounding test sets the global YgFtrVersion itself, because the result depends on it.
 */
#include "tesk/math_api.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace tesk::test {
namespace {

using testing::ElementsAre;

// At 4 against 3 with tolerance 1 all five answers are 0, even those for >= and <=, and NaN
// behaves the same way.
TEST(Comparisons, ADifferenceOfExactlyTheToleranceIsNeitherEqualNorGreater)
{
    // Each row: the difference in tolerances, then the answers for =, >, <, >= and <=.
    const struct {
        double difference;
        std::vector<int> answers;
    } cases[] = {{0.5, {1, 0, 0, 1, 1}}, {-0.5, {1, 0, 0, 1, 1}}, {2, {0, 1, 0, 1, 0}},
                 {-2, {0, 0, 1, 0, 1}},  {1, {0, 0, 0, 0, 0}},    {-1, {0, 0, 0, 0, 0}},
                 {NAN, {0, 0, 0, 0, 0}}};

    for (const auto& [difference, answers] : cases) {
        SCOPED_TRACE(difference);
        // All these sums are exact in a double, so a difference of 1 really is the tolerance and
        // not a neighbour of it.
        const double given = 3 + difference;
        EXPECT_EQ(answers,
                  (std::vector{YkDoubleEqTol(given, 3, 1), YkDoubleGreaterThanTol(given, 3, 1),
                               YkDoubleLessThanTol(given, 3, 1), YkDoubleGreaterThanEqTol(given, 3, 1),
                               YkDoubleLessThanEqTol(given, 3, 1)}));

        // The float functions take no tolerance argument; theirs is 2^-23. Comparing with 0 keeps
        // the scaled difference exact.
        const float single = static_cast<float>(difference) * 1.1920929e-7F;
        EXPECT_EQ(answers, (std::vector{YkFloatEq(single, 0), YkFloatGreaterThan(single, 0),
                                        YkFloatLessThan(single, 0), YkFloatGreaterThanEq(single, 0),
                                        YkFloatLessThanEq(single, 0)}));
        // The sign is 1 where greater holds, -1 where less holds, and 0 for everything else, NaN
        // included.
        EXPECT_EQ(YkSignF(single), answers[1] - answers[2]);

        const double fixed = difference * 1e-12;
        EXPECT_THAT(
            (std::vector{YkDoubleEq(fixed, 0), YkDoubleGreaterThan(fixed, 0), YkDoubleLessThan(fixed, 0)}),
            ElementsAre(answers[0], answers[1], answers[2]));
        EXPECT_EQ(YkSignD(fixed), answers[1] - answers[2]);
    }
}

TEST(Comparisons, ClosenessInPerCentWorksForEitherSign)
{
    // The band is taken from the size of the second number, so -95 and -104 are both close to
    // -100. A difference of exactly 5 per cent still counts as close.
    for (const double sign : {1, -1}) {
        EXPECT_TRUE(YkNumCloseTo(sign * 104, sign * 100, 5));
        EXPECT_TRUE(YkNumCloseTo(sign * 95, sign * 100, 5));
        EXPECT_FALSE(YkNumCloseTo(sign * 106, sign * 100, 5));
        EXPECT_FALSE(YkNumCloseTo(sign * 94, sign * 100, 5));
    }
}

double bounded(double low, double high, double value)
{
    YkBoundNumber(low, high, &value);
    return value;
}

TEST(Numbers, WrapIntoAPeriod)
{
    EXPECT_EQ(bounded(0, 360, 725), 5);
    EXPECT_EQ(bounded(0, 360, -10), 350);
    // The upper bound belongs to the range and is not wrapped to 0.
    EXPECT_EQ(bounded(0, 360, 360), 360);
    // Each subtraction rounds, so the exact comparison tells five single steps from one division
    // with remainder.
    EXPECT_EQ(bounded(0, 0.1, 0.55), 0.55 - 0.1 - 0.1 - 0.1 - 0.1 - 0.1) << "one period at a time";
}

TEST(Numbers, WrappingAlwaysEnds)
{
    // These values are far too large for single steps. 1e22 leaves 280 over multiples of 360;
    // -1e22 leaves -280, which one more period brings to 80.
    EXPECT_EQ(bounded(0, 360, 1e22), 280);
    EXPECT_EQ(bounded(-180, 180, -1e22), 80);
    // A whole multiple stops at the bound it meets first: 360 when coming from above, 0 from
    // below.
    EXPECT_EQ(bounded(0, 360, 360e12), 360);
    EXPECT_EQ(bounded(0, 360, -360e12), 0);
    // Doubles here are 2 apart, so 2^53 + 4 - 1 rounds back to 2^53 + 4 and a plain loop would
    // never end. The value is set to the upper bound instead.
    EXPECT_EQ(bounded(0x1p53 - 1, 0x1p53, 0x1p53 + 4), 0x1p53) << "subtracting the period changes nothing";
    // Infinity has no place in a period, and an empty or reversed range has no period; the value
    // stays as it was.
    EXPECT_EQ(bounded(0, 360, HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(bounded(1, 1, 5), 5);
    EXPECT_EQ(bounded(2, 1, 5), 5);
}

TEST(Numbers, RoundToAStepSymmetricallyAboutZero)
{
    // Mode 0 rounds to the nearest multiple, 1 away from zero and -1 towards it. Within the
    // tolerance of a multiple the directed modes take that multiple, so 2.1 with 0.2 gives 2 in
    // mode 1. Differences of 1e-13 are absorbed even with tolerance 0. In the last rows the count
    // of steps exceeds an int, or even a double, and x must survive.
    const struct {
        double x, step, tolerance;
        int mode;
        double rounded;
    } cases[] = {
        {2.5, 1, 0, 0, 3},          {2.49, 1, 0, 0, 2},       {1.3, 0.25, 0, 0, 1.25},
        {2.1, 1, 0, 1, 3},          {2.1, 1, 0.2, 1, 2},      {2 + 1e-13, 1, 0, 1, 2},
        {2.9, 1, 0, -1, 2},         {2.9, 1, 0.2, -1, 3},     {3 - 1e-13, 1, 0, -1, 3},
        {2.34, 1e-12, 0, 0, 2.34},  {3000, 1e-6, 0, 0, 3000}, {3000, 0x1p-30, 0, -1, 3000},
        {1e308, 1e-6, 0, 0, 1e308},
    };
    for (const auto& [x, step, tolerance, mode, rounded] : cases) {
        EXPECT_EQ(YkRoundNumber(x, step, tolerance, mode), rounded) << x << " mode " << mode;
        EXPECT_EQ(YkRoundNumber(-x, step, tolerance, mode), -rounded) << x << " mode " << mode;
    }
    // 0 and -0 compare equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(YkRoundNumber(-0.2, 1, 0, 0)));
}

TEST(Numbers, RoundingIsBiasedFromVersion2210On)
{
    YgFtrVersion = 2209;
    // With step 1 the bias lies between 1e-5 and 1e-4: 2.49999 goes up to 3 from version 2210 on,
    // while 2.4999 still goes down to 2.
    EXPECT_EQ(YkRoundNumber(2.49999, 1, 0.5, 0), 2);
    YgFtrVersion = 2210;
    EXPECT_EQ(YkRoundNumber(2.49999, 1, 0.5, 0), 3);
    EXPECT_EQ(YkRoundNumber(2.4999, 1, 0.5, 0), 2);
}

TEST(Numbers, LengthsRoundToReadableInches)
{
    // The step grows with the length: 0.3 goes to sixteenths, 1.35 to quarters, 10.3 to halves and
    // 100.6 to whole inches.
    const std::pair<double, double> inches[] = {
        {0.02, 0.02},    {0.035, 1.0 / 32}, {0.047, 0.05}, {0.11, 0.125}, {0.09, 3.0 / 32}, {0.3, 5.0 / 16},
        {0.66, 5.0 / 8}, {1.35, 1.25},      {10.3, 10.5},  {100.6, 101},  {-2.2, -2.25},    {1e10, 1e10}};
    for (const auto& [given, rounded] : inches) {
        double millimetres = given * 25.4;
        YkRoundInch(&millimetres);
        EXPECT_EQ(millimetres, rounded * 25.4) << given;
    }
}

TEST(Numbers, FractionsAreTheFirstConvergentThatIsCloseEnough)
{
    const auto fraction = [](double tolerance, double x) {
        int numerator = -1, denominator = -1;
        const int result = YkDbl2Rat(tolerance, x, &numerator, &denominator);
        return std::vector{result, numerator, denominator};
    };
    // The sign is dropped, so 0.75 and -0.75 both give 3/4.
    EXPECT_THAT(fraction(1e-9, 0.75), ElementsAre(0, 3, 4));
    EXPECT_THAT(fraction(1e-9, -0.75), ElementsAre(0, 3, 4));
    EXPECT_THAT(fraction(1e-9, 0), ElementsAre(0, 0, 1));
    // The convergents of π begin 3, 22/7, 333/106, 355/113. 22/7 is off by 0.0013, within 2e-3;
    // only 355/113 is within 1e-6.
    EXPECT_THAT(fraction(2e-3, std::numbers::pi), ElementsAre(0, 22, 7));
    EXPECT_THAT(fraction(1e-6, std::numbers::pi), ElementsAre(0, 355, 113));

    // Several of these need more than an int holds: 1e-10 has the denominator 1e10, and 2e9 + 0.5
    // is 4000000001/2. On failure both outputs keep their -1.
    for (const double x : {3e9, 1e-10, 2e9 + 0.5, std::numbers::phi, double{NAN}, HUGE_VAL})
        EXPECT_THAT(fraction(1e-300, x), ElementsAre(1, -1, -1)) << x;
}

TEST(Numbers, RandomNumbersFillTheUnitIntervalAndRepeatWithTheirSeed)
{
    const auto drawn = [](unsigned seed) {
        YkRandSeed(seed);
        std::vector<double> values(1000);
        std::generate(values.begin(), values.end(), YkRand);
        return values;
    };
    const std::vector<double> values = drawn(7);
    EXPECT_EQ(drawn(7), values);
    EXPECT_NE(drawn(8), values);
    const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
    // Among 1000 values the least must lie within 0 to 0.02 and the greatest within 0.98 to 1.
    EXPECT_NEAR(*least, 0.01, 0.01);
    EXPECT_NEAR(*greatest, 0.99, 0.01);
}

TEST(Numbers, IndicesGoRound)
{
    for (const int closed : {0, 1}) {
        // The first argument is the highest index. In a closed sequence that last point stands for
        // the first again, so only the indices 0 to 3 are distinct; an open one has 0 to 4.
        const int count = closed ? 4 : 5;
        for (int index = 0; index < count; ++index) {
            EXPECT_EQ(UpdateIdx(4, 1, index, closed), (index + 1) % count);
            EXPECT_EQ(UpdateIdx(4, -1, index, closed), (index + count - 1) % count);
        }
    }
    EXPECT_EQ(UpdateIdx(1, 2, 9, 0), 9);
    EXPECT_EQ(UpdateIdx(4, 2, 0, 1), -1);
    // By the same count a closed sequence with 0, or an open one with -1, has no indices, and the
    // answer is -1.
    EXPECT_EQ(UpdateIdx(0, 1, 0, 1), -1);
    EXPECT_EQ(UpdateIdx(-1, -1, 0, 0), -1);
}

TEST(Numbers, SumsWrapAround)
{
    const int values[] = {INT_MAX, 3, -1};
    // INT_MAX + 3 - 1 is two past the largest int, which wraps to INT_MIN + 1.
    EXPECT_EQ(AddInts(3, values), INT_MIN + 1);
    EXPECT_EQ(AddInts(-1, values), 0);
}

TEST(Numbers, ValuesSlideOverThemselves)
{
    double values[] = {1, 2, 3, 0, 0};
    // Source and target overlap at the third element, so copying upwards from the start would
    // overwrite the 3 before it was read.
    slideDbl(3, 2, values);
    EXPECT_THAT(values, ElementsAre(1, 2, 1, 2, 3));
    // This moves the last three values down by one. The two calls after it, with a negative count
    // and a null pointer, must change nothing.
    slideDbl(3, -1, values + 2);
    slideDbl(-1, 1, values);
    slideDbl(3, 1, nullptr);
    EXPECT_THAT(values, ElementsAre(1, 1, 2, 3, 3));
}

TEST(Numbers, BinomialCoefficientsAreExact)
{
    for (int n = -1; n <= 50; ++n) {
        // One element more than the n + 1 coefficients catches a write past the end. For n = -1
        // nothing at all may be written.
        std::vector<double> row(n + 2, -1);
        YkGetBinomCoef(n, row.data());
        std::int64_t expected = 1;
        for (int k = 0; k <= n; ++k) {
            EXPECT_EQ(row[k], expected) << n << " over " << k;
            // The division leaves no remainder, because the quotient is itself the next
            // coefficient. The largest, 50 over 25, is about 1.3e14 and so exact in a double.
            expected = expected * (n - k) / (k + 1);
        }
        EXPECT_EQ(row.back(), -1);
    }
}

} // namespace
} // namespace tesk::test
