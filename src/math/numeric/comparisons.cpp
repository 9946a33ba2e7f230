/*
 * Compares numbers within an absolute tolerance and returns the answers as ints. The tests look at
 * the difference of the operands, and the less-than forms are the greater-than forms with the
 * operands swapped. Without a tolerance from the caller, doubles use kTiny and floats their own
 * epsilon.
 */
#include "tesk/math/comparisons.h"

#include "math/tolerance.h"

#include <cmath>
#include <limits>

using namespace tesk;

namespace {

template <typename Real>
constexpr Real kTolerance = kTiny;

template <>
constexpr float kTolerance<float> = std::numeric_limits<float>::epsilon();

template <typename Real>
bool isEqual(Real a, Real b, Real tolerance = kTolerance<Real>)
{
    // Strict, so a difference of exactly the tolerance is not equal, nor is anything equal to a
    // NaN.
    return std::abs(a - b) < tolerance;
}

template <typename Real>
bool isGreater(Real a, Real b, Real tolerance = kTolerance<Real>)
{
    return a - b > tolerance;
}

template <typename Real>
bool isGreaterOrEqual(Real a, Real b, Real tolerance = kTolerance<Real>)
{
    return isGreater(a, b, tolerance) || isEqual(a, b, tolerance);
}

template <typename Real>
Real signOf(Real value)
{
    // Values within the tolerance of 0 give 0, and so does a NaN, which fails both tests.
    if (isGreater<Real>(value, 0)) return 1;
    return isGreater<Real>(0, value) ? -1 : 0;
}

} // namespace

int YkFloatEq(float a, float b)
{
    return isEqual(a, b);
}

int YkDoubleEq(double a, double b)
{
    return isEqual(a, b);
}

int YkDoubleEqTol(double a, double b, double tolerance)
{
    return isEqual(a, b, tolerance);
}

int YkFloatGreaterThan(float a, float b)
{
    return isGreater(a, b);
}

int YkDoubleGreaterThan(double a, double b)
{
    return isGreater(a, b);
}

int YkDoubleGreaterThanTol(double a, double b, double tolerance)
{
    return isGreater(a, b, tolerance);
}

int YkFloatLessThan(float a, float b)
{
    return isGreater(b, a);
}

int YkDoubleLessThan(double a, double b)
{
    return isGreater(b, a);
}

int YkDoubleLessThanTol(double a, double b, double tolerance)
{
    return isGreater(b, a, tolerance);
}

int YkFloatGreaterThanEq(float a, float b)
{
    return isGreaterOrEqual(a, b);
}

int YkDoubleGreaterThanEqTol(double a, double b, double tolerance)
{
    return isGreaterOrEqual(a, b, tolerance);
}

int YkFloatLessThanEq(float a, float b)
{
    return isGreaterOrEqual(b, a);
}

int YkDoubleLessThanEqTol(double a, double b, double tolerance)
{
    return isGreaterOrEqual(b, a, tolerance);
}

int YkNumCloseTo(double a, double b, double percent)
{
    // The width depends on b alone, so the operands are not interchangeable: at 10 percent, 90 is
    // close to 100, but 100 is not close to 90.
    const double width = percent * 0.01 * std::abs(b);
    return !(a > b + width || a < b - width);
}

float YkSignF(float value)
{
    return signOf(value);
}

double YkSignD(double value)
{
    return signOf(value);
}
