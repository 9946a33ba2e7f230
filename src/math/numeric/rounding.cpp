/*
 * Brings numbers into a periodic range, onto multiples of a step, onto readable fractions of an
 * inch, or into a ratio of two ints. The step and inch roundings work on the magnitude and put the
 * sign back at the end. Rounding to the nearest step also depends on the global YgFtrVersion.
 */
#include "tesk/math/numbers.h"

#include "math/tolerance.h"
#include "tesk/math/module.h"
#include "tools/result.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

using namespace tesk;

namespace {

constexpr int kVersionWithRoundingBias = 2210;
constexpr double kBiasPerTolerance = 0.0001;

constexpr double kMillimetresPerInch = 25.4;

/// Where `value` comes to lie in [low, high] after however many periods.
double remainderWithin(double low, double high, double value)
{
    const double period = high - low;
    // In [0, 360], 725 has the offset 5, while -10 has -10 and becomes 350 below.
    double offset = std::fmod(std::fmod(value, period) - std::fmod(low, period), period);
    // A whole number of periods fits both ends. Values from above take high and others low, just
    // where the loops in YkBoundNumber would stop.
    if (offset == 0) return value > high ? high : low;
    if (offset < 0) offset += period;
    return std::min(low + offset, high);
}

/// Rounds a number of steps that is not negative.
double wholeSteps(double steps, double step, double tolerance, int mode)
{
    const double slack = tolerance / step;
    if (mode == 0) {
        // Lifts values just short of a half. With step 1 and tolerance 0.01 the bias is 0.000001,
        // so 2.4999995 steps become 3 instead of 2.
        const double bias = YgFtrVersion >= kVersionWithRoundingBias ? slack * kBiasPerTolerance : 0;
        return std::trunc(steps + 0.5 + bias);
    }
    const double window = slack < kTiny || tolerance < kTiny ? kTiny : slack;
    const double whole = std::trunc(steps);
    // With a window of 0.1, a positive mode turns 3.05 steps into 3 and 3.2 into 4; a negative one
    // turns 3.95 into 4 and 3.8 into 3.
    const bool goesUp = mode > 0 ? steps - whole > window : window >= 1 - (steps - whole);
    return goesUp ? whole + 1 : whole;
}

double readableStep(double inches)
{
    constexpr struct {
        double above;
        double step;
    } kSteps[] = {{100, 1},           {10, 1.0 / 2},       {1, 1.0 / 4},
                  {1.0 / 2, 1.0 / 8}, {1.0 / 8, 1.0 / 16}, {1.0 / 16, 1.0 / 32}};

    // The first limit exceeded decides, so the rows must run from large to small. Exactly 10
    // inches still get quarters.
    for (const auto& rule : kSteps)
        if (inches > rule.above) return rule.step;
    return 1.0 / 64;
}

struct Fraction {
    std::int64_t numerator;
    std::int64_t denominator;

    bool fitsInts() const { return std::max(numerator, denominator) <= INT_MAX; }
    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
};

Fraction nextConvergent(std::int64_t term, Fraction last, Fraction beforeLast)
{
    return {term * last.numerator + beforeLast.numerator, term * last.denominator + beforeLast.denominator};
}

} // namespace

void YkBoundNumber(double low, double high, double* value)
{
    // Stored results carry the rounding of one addition for each period. Only a value that would take too
    // many, or that is too large for a period to move it, is reduced at once.
    constexpr int kMaxTurns = 1'000'000;

    const double period = high - low;
    if (!std::isfinite(*value) || !std::isfinite(period) || period <= 0) return;

    double moved = *value;
    int turns = 0;
    for (; moved < low && turns < kMaxTurns; ++turns) moved += period;
    for (; moved > high && turns < kMaxTurns; ++turns) moved -= period;
    *value = turns < kMaxTurns ? moved : remainderWithin(low, high, *value);
}

double YkRoundNumber(double x, double step, double tolerance, int mode)
{
    // Also catches zero and negative steps, which leave x as it is.
    if (step <= kTiny) return x;
    const double steps = std::abs(x / step);
    if (std::isinf(steps)) return x;

    const double whole = wholeSteps(steps, step, tolerance, mode);
    if (whole == 0) return 0; // never a negative zero, which would be printed with its sign
    return (x < 0 ? -whole : whole) * step;
}

void YkRoundInch(double* millimetres)
{
    constexpr double kLongestKept = 1.0 / 32;
    constexpr double kThreeSixtyFourths = 3.0 / 64;
    constexpr double kTwentieth = 0.05;

    const double inches = std::abs(*millimetres) / kMillimetresPerInch;
    if (inches <= kLongestKept) return;

    const double step = readableStep(inches);
    // For 30 mm, about 1.18 inches, the step is 1/4 and the result 1.25 inches, or 31.75 mm.
    double rounded = std::trunc(inches / step + 0.5) * step;
    if (rounded == kThreeSixtyFourths) rounded = kTwentieth;
    *millimetres = std::copysign(rounded, *millimetres) * kMillimetresPerInch;
}

// Walks the continued fraction of x. With a small tolerance, 0.75 has the terms 0, 1, 3 and the
// convergents 0/1, 1/1, 3/4. On failure the outputs are not written.
int YkDbl2Rat(double tolerance, double x, int* numerator, int* denominator)
{
    constexpr int kMaxTerms = 38;

    Fraction previous{0, 1};
    Fraction convergent{1, 0};
    double rest = std::abs(x);
    for (int terms = 0; terms < kMaxTerms && std::trunc(rest) <= INT_MAX; ++terms) {
        const int term = static_cast<int>(rest);
        previous = std::exchange(convergent, nextConvergent(term, convergent, previous));
        // Stopping here keeps both factors of the next products within int range, so they fit in
        // 64 bits.
        if (!convergent.fitsInts()) break;

        if (std::abs(convergent.value() - x) < tolerance || rest - term < tolerance) {
            *numerator = static_cast<int>(convergent.numerator);
            *denominator = static_cast<int>(convergent.denominator);
            return kOk;
        }
        rest = 1 / (rest - term);
    }
    return kFailure;
}
