// Numbers with dimensions, and the tolerance with which the language compares.
#pragma once

#include "tesk/expressions/evaluation.h"

#include <cmath>

namespace tesk::expressions {

using Quantity = YsGenExQuantity;

/// Part of the language: what stored expressions give depends on it.
inline constexpr double kTolerance = 1e-12;

inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kHalfPi = 1.5707963267948966;

inline bool isZero(double x)
{
    return std::abs(x) <= kTolerance;
}

inline bool isTrue(double x)
{
    return std::abs(x) > kTolerance;
}

inline bool isWhole(double x)
{
    return isZero(x - std::round(x));
}

/// A number without dimensions or unit.
constexpr Quantity plain(double value)
{
    return {value, 0, 0, 0, 1};
}

constexpr double baseValue(const Quantity& quantity)
{
    return quantity.value * quantity.scale;
}

inline bool hasDimensions(const Quantity& quantity)
{
    return !isZero(quantity.length) || !isZero(quantity.angle) || !isZero(quantity.mass);
}

inline bool haveSameDimensions(const Quantity& a, const Quantity& b)
{
    return isZero(a.length - b.length) && isZero(a.angle - b.angle) && isZero(a.mass - b.mass);
}

/// Whether both have dimensions, and not the same.
inline bool clash(const Quantity& a, const Quantity& b)
{
    return hasDimensions(a) && hasDimensions(b) && !haveSameDimensions(a, b);
}

/// `value` in a unit of size `scale` that has the dimensions of `model`.
constexpr Quantity like(const Quantity& model, double value, double scale)
{
    return {value, model.length, model.angle, model.mass, scale};
}

} // namespace tesk::expressions
