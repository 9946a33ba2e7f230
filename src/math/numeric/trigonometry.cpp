/*
 * Evaluates arctangents by quadrant, and the reciprocal, inverse and hyperbolic functions that
 * need care near a pole or the edge of a domain. The functions that can fail test the argument
 * first, then either return `kFailure` or store the value through `succeedWith`, so a failing call
 * leaves the caller's output as it was. The inverse secant and cosecant go to the cosine's and
 * sine's inverses at 1 / x.
 */
#include "tesk/math/trigonometry.h"

#include "tesk/math/comparisons.h"
#include "tools/result.h"

#include <cmath>
#include <numbers>

using namespace tesk;
using std::numbers::pi;

namespace {

int succeedWith(double result, double* value)
{
    *value = result;
    return kOk;
}

bool isZero(double x)
{
    return YkDoubleEq(x, 0);
}

bool isPlusOrMinusOne(double x)
{
    return YkDoubleEq(std::abs(x), 1);
}

bool isBeyondOne(double x)
{
    return YkDoubleGreaterThan(std::abs(x), 1);
}

bool isZeroOfCosine(double x)
{
    // The remainder keeps the sign of x and is smaller than pi in size, so after `abs` a zero of
    // the cosine can only show as pi / 2: -3 pi / 2 leaves -pi / 2.
    return YkDoubleEq(std::abs(std::fmod(x, pi)), pi / 2);
}

bool isZeroOfSine(double x)
{
    const double remainder = std::abs(std::fmod(x, pi));
    // A multiple of pi that was rounded down leaves nearly pi instead of 0, so both ends count.
    return isZero(remainder) || YkDoubleEq(remainder, pi);
}

double angleOf(double y, double x, double tolerance)
{
    if (isZero(y)) return x < 0 ? pi : 0;
    if (isZero(x)) return y < 0 ? 3 * pi / 2 : pi / 2;

    const double angle = std::atan(y / x);
    if (x < 0) return angle + pi;
    // Below the x axis a full turn is added, so y = -1, x = 1 gives 7 pi / 4. A y from -tolerance
    // up to 0 keeps its small negative angle instead of jumping to nearly 2 pi.
    return y < -tolerance ? angle + 2 * pi : angle;
}

/// log(sqrt(x² + offset) + x) for x >= 0: the inverse hyperbolic sine for the offset 1, the cosine for -1.
double inverseHyperbolic(double x, double offset)
{
    if (!std::isinf(x * x)) return std::log(std::sqrt(x * x + offset) + x);
    return std::log(x) + std::numbers::ln2; // the root is x here
}

/// From here on the sum in the inverse hyperbolic sine is at least 1.6, and its logarithm keeps its digits.
constexpr double kWhereTheSumKeepsItsDigits = 0.5;

/// The inverse hyperbolic sine for x >= 0, within a few units in the last place.
double asinhOfMagnitude(double x)
{
    if (x >= kWhereTheSumKeepsItsDigits) return inverseHyperbolic(x, 1);

    // The sum less 1, without cancellation. Its logarithm log(u) * y / (u - 1) corrects the rounding of u.
    const double y = x + x * x / (1 + std::sqrt(x * x + 1));
    const double u = 1 + y;
    // For y under about 1e-16, u rounds to 1 and the quotient would be 0 / 0; there log(1 + y) is
    // y to double precision.
    return u == 1 ? y : std::log(u) * y / (u - 1);
}

} // namespace

void YkAtan(double y, double x, double* angle)
{
    *angle = angleOf(y, x, 0);
}

void YkAtanTol(double y, double x, double tolerance, double* angle)
{
    *angle = angleOf(y, x, tolerance);
}

// Unlike `YkAtan`, this gives angles from -pi to pi. The origin is set to 0 because `atan2` would
// give pi for y = 0 and x = -0.
void YkAtan2(double y, double x, double* angle)
{
    *angle = isZero(y) && isZero(x) ? 0 : std::atan2(y, x);
}

int YkTan(double x, double* value)
{
    return isZeroOfCosine(x) ? kFailure : succeedWith(std::tan(x), value);
}

int YkSec(double x, double* value)
{
    return isZeroOfCosine(x) ? kFailure : succeedWith(1 / std::cos(x), value);
}

int YkCot(double x, double* value)
{
    return isZeroOfSine(x) ? kFailure : succeedWith(1 / std::tan(x), value);
}

int YkCsc(double x, double* value)
{
    return isZeroOfSine(x) ? kFailure : succeedWith(1 / std::sin(x), value);
}

int YkAcos(double x, double* value)
{
    if (isPlusOrMinusOne(x)) return succeedWith(x < 0 ? pi : 0, value);
    return isBeyondOne(x) ? kFailure : succeedWith(std::acos(x), value);
}

int YkAsin(double x, double* value)
{
    if (isPlusOrMinusOne(x)) return succeedWith(std::copysign(pi / 2, x), value);
    return isBeyondOne(x) ? kFailure : succeedWith(std::asin(x), value);
}

int YkAsec(double x, double* value)
{
    if (isPlusOrMinusOne(x)) return YkAcos(x, value);
    return isBeyondOne(x) ? YkAcos(1 / x, value) : kFailure;
}

int YkAcsc(double x, double* value)
{
    if (isPlusOrMinusOne(x)) return YkAsin(x, value);
    return isBeyondOne(x) ? YkAsin(1 / x, value) : kFailure;
}

int YkAcot(double x, double* value)
{
    // The result falls from pi to 0 without a jump at x = 0: -1 gives 3 pi / 4.
    return succeedWith(pi / 2 - std::atan(x), value);
}

int YkSech(double x, double* value)
{
    return succeedWith(1 / std::cosh(x), value);
}

int YkCsch(double x, double* value)
{
    return isZero(x) ? kFailure : succeedWith(1 / std::sinh(x), value);
}

int YkCoth(double x, double* value)
{
    return isZero(x) ? kFailure : succeedWith(1 / std::tanh(x), value);
}

int YkAcsch(double x, double* value)
{
    if (isZero(x)) return kFailure;
    // Once x * x overflows, the quotient below would be infinite; 1 / x is the limit for large x.
    if (std::isinf(x * x)) return succeedWith(1 / x, value);
    return succeedWith(std::copysign(std::log((std::sqrt(x * x + 1) + 1) / std::abs(x)), x), value);
}

int YkAsinh(double x, double* value)
{
    return succeedWith(std::copysign(asinhOfMagnitude(std::abs(x)), x), value);
}

int YkAcosh(double x, double* value)
{
    if (YkDoubleEq(x, 1)) return succeedWith(0, value);
    return YkDoubleGreaterThan(x, 1) ? succeedWith(inverseHyperbolic(x, -1), value) : kFailure;
}

int YkAtanh(double x, double* value)
{
    if (!YkDoubleLessThan(std::abs(x), 1)) return kFailure;
    return succeedWith(0.5 * std::log((x + 1) / (1 - x)), value);
}

int YkAcoth(double x, double* value)
{
    return isBeyondOne(x) ? succeedWith(0.5 * std::log((x + 1) / (x - 1)), value) : kFailure;
}

int YkAsech(double x, double* value)
{
    if (x < 0 || isZero(x) || isBeyondOne(x)) return kFailure;
    return succeedWith(isPlusOrMinusOne(x) ? 0 : std::log((std::sqrt(1 - x * x) + 1) / x), value);
}
