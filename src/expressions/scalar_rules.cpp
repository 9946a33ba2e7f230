// The rules are not uniform in how they treat a plain number under a context whose unit is not the base
// unit. Stored models rely on each as it is.
#include "expressions/scalar_rules.h"

#include "expressions/units.h"

#include <cstdint>
#include <limits>
#include <numbers>

namespace tesk::expressions {
namespace {

Fault give(const Quantity& value, Quantity& result)
{
    // The rules test for faults before they come here, which is how the context survives a fault.
    result = value;
    return Fault::None;
}

Quantity radians(double value)
{
    // The number stays in radians and the scale turns it into degrees, the base unit: atan(1) is
    // 0.785 at a scale of 57.3, or 45 in base units.
    return {.value = value, .length = 0, .angle = 1, .mass = 0, .scale = kDegreesPerRadian};
}

/// A product is in base units; but if no dimensions are left, it is a plain number in the context's unit.
Fault giveProduct(double value, double length, double angle, double mass, Quantity& result)
{
    // The context's scale is read before the assignment overwrites it. A length of 20 over a
    // length of 4 is thus 5 in the context's unit.
    result = {value, length, angle, mass, result.scale};
    if (hasDimensions(result)) result.scale = 1;
    return Fault::None;
}

bool hasScale(const Quantity& context)
{
    return context.scale > kTolerance;
}

Fault standAlone(const Quantity& operand, Quantity& result)
{
    // An operand with other dimensions than the context has its base value counted in the
    // context's scale: a plain 5 under a length at 25.4 becomes 127 in base units. With equal
    // dimensions it passes unchanged.
    const bool takesContextUnit = hasScale(result) && !haveSameDimensions(operand, result);
    return give(takesContextUnit ? like(operand, baseValue(operand), result.scale) : operand, result);
}

/// Poles are sought only among the counts of half turns that fit in 32 bits, where stored models have always
/// found them; a farther angle is computed like any other. Without the bound every angle beyond some 4.5e15
/// half turns would be a pole, since every double there is whole.
bool isPoleAt(double halfTurns)
{
    constexpr double kFewestHalfTurns = std::numeric_limits<std::int32_t>::min();
    constexpr double kMostHalfTurns = std::numeric_limits<std::int32_t>::max();
    return halfTurns >= kFewestHalfTurns && halfTurns <= kMostHalfTurns && isWhole(halfTurns);
}

Fault trigonometric(std::uint32_t code, const Quantity& operand, Quantity& result)
{
    const double angle = (YgCdValIsRad ? operand.value : operand.value * kRadiansPerDegree) * operand.scale;
    // The cosine vanishes half a turn apart, starting from a quarter turn: 270 degrees gives
    // (4.712 - 1.571) / 3.142 = 1, a pole. The division by zero would not show by itself, since no
    // double is exactly pi/2 and the tangent there is merely huge.
    const auto isCosineZero = [&] { return isPoleAt((angle - kHalfPi) / std::numbers::pi); };
    const auto isSineZero = [&] { return isPoleAt(angle / std::numbers::pi); };

    switch (code) {
    case YkOp::Sin: return give(plain(std::sin(angle)), result);
    case YkOp::Cos: return give(plain(std::cos(angle)), result);
    case YkOp::Tan: return isCosineZero() ? Fault::AngleAtPole : give(plain(std::tan(angle)), result);
    case YkOp::Sec: return isCosineZero() ? Fault::AngleAtPole : give(plain(1 / std::cos(angle)), result);
    case YkOp::Csc: return isSineZero() ? Fault::AngleAtPole : give(plain(1 / std::sin(angle)), result);
    // Only the cotangent is left, as `applyUnary` sends no other codes here.
    default: return isSineZero() ? Fault::AngleAtCotangentPole : give(plain(1 / std::tan(angle)), result);
    }
}

Fault squareRoot(const Quantity& operand, Quantity& result)
{
    const double x = baseValue(operand);
    // A tiny negative number, as rounding leaves behind, counts as 0 instead of failing.
    if (x < -kTolerance) return Fault::ArgumentNegative;
    const double root = x < kTolerance ? 0 : std::sqrt(x);
    // Halving the exponents makes an area of 9 a length of 3. The root was taken in base units,
    // hence the scale of 1.
    return give({root, operand.length / 2, operand.angle / 2, operand.mass / 2, 1}, result);
}

/// Applies `round` to the operand as measured in the context's unit.
template <typename Rounding>
Fault roundInContext(const Quantity& operand, Quantity& result, Rounding round)
{
    if (clash(operand, result)) return Fault::UnitMismatch;
    // Only the value is written; dimensions and scale remain the context's. A base value of 63.5
    // under a scale of 25.4 is 2.5, rounds to 3 and so stands for 76.2.
    result.value = round(baseValue(operand) / result.scale);
    return Fault::None;
}

Fault rounding(std::uint32_t code, const Quantity& operand, Quantity& result)
{
    return roundInContext(operand, result, [&](double x) {
        switch (code) {
        case YkOp::Floor: return std::floor(x);
        case YkOp::Ceiling: return std::ceil(x);
        // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        case YkOp::Round: return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
        // The distance to the next lower whole number, negated for a negative operand: 2.75 gives
        // 0.75, and -2.75 gives -0.25.
        default: return operand.value > 0 ? x - std::floor(x) : std::floor(x) - x;
        }
    });
}

Fault toDecimals(const Quantity& operand, double decimals, Quantity& result)
{
    // The count of decimals is cut to a whole number, so 2.9 means 2: 1.237 becomes 123.7, then
    // 124, then 1.24. Halves go up here, so -2.5 at 0 decimals is -2, unlike under `Round`.
    const double shift = std::pow(10.0, std::trunc(decimals));
    return roundInContext(operand, result, [&](double x) { return std::floor(x * shift + 0.5) / shift; });
}

/// Beside a quantity with dimensions, a plain number is meant in the context's unit.
Fault sum(std::uint32_t code, const Quantity& left, const Quantity& right, Quantity& result)
{
    double a = baseValue(left);
    double b = baseValue(right);
    const bool leftHasDimensions = hasDimensions(left);
    if (leftHasDimensions != hasDimensions(right)) {
        if (clash(result, leftHasDimensions ? left : right)) return Fault::UnitsDiffer;
        // With a context scale of 25.4, a length of 10 in base units plus a plain 2 is 10 + 50.8.
        // The sum is then in base units, so the scale must become 1.
        if (hasScale(result)) (leftHasDimensions ? b : a) *= result.scale;
        result.scale = 1;
    } else if (leftHasDimensions) {
        if (!haveSameDimensions(left, right)) return Fault::UnitsDiffer;
        result = like(left, 0, 1);
    }
    // If both are plain, nothing but the value changes: 2 + 3 is 5 in the context's own unit.
    result.value = code == YkOp::Add ? a + b : a - b;
    return Fault::None;
}

Fault quotient(std::uint32_t code, const Quantity& left, const Quantity& right, Quantity& result)
{
    const double a = baseValue(left);
    const double b = baseValue(right);
    if (isZero(b)) return Fault::DivisionByZero;
    // The remainder loses the divisor's dimensions just as the quotient does.
    return giveProduct(code == YkOp::Divide ? a / b : std::fmod(a, b), left.length - right.length,
                       left.angle - right.angle, left.mass - right.mass, result);
}

/// A negative base keeps its sign under a fractional exponent, so that (-8)^(1/3) is -2.
double raise(double base, double exponent)
{
    if (std::abs(base) < kTolerance) return 0;
    if (std::abs(exponent) < kTolerance) return 1;
    if (base > 0) return std::pow(base, exponent);
    // An exponent that passes as whole is rounded, because `std::pow` gives NaN for a negative
    // base if the exponent is off by even the smallest fraction.
    return isWhole(exponent) ? std::pow(base, std::round(exponent)) : -std::pow(-base, exponent);
}

Fault power(const Quantity& left, const Quantity& right, Quantity& result)
{
    const double base = baseValue(left);
    const double exponent = baseValue(right);
    // Catches 0^0 and 0^-1, for which `raise` would return 0. Written as a negation, it also
    // catches an exponent that is NaN.
    if (std::abs(base) < kTolerance && !(exponent >= kTolerance)) return Fault::DivisionByZero;
    // The exponent multiplies the dimensions: a length squared has length 2.
    return giveProduct(raise(base, exponent), left.length * right.value, left.angle * right.value,
                       left.mass * right.value, result);
}

/// Quantities of different dimensions are unequal, but cannot be put in order.
Fault comparison(std::uint32_t code, const Quantity& left, const Quantity& right, Quantity& result)
{
    double a = baseValue(left);
    double b = baseValue(right);
    const bool leftHasDimensions = hasDimensions(left);
    const bool isMixed = leftHasDimensions != hasDimensions(right);
    // As in a sum, the plain side is counted in the context's unit before the two are compared.
    if (isMixed) (leftHasDimensions ? b : a) *= result.scale;

    if (code == YkOp::Equal) return give(plain(!clash(left, right) && std::abs(a - b) < kTolerance), result);
    // In a mixed pair it is the context that lent the plain number its unit, so the other side
    // must agree with the context. Equality has returned by now and never faults.
    if (isMixed ? clash(result, leftHasDimensions ? left : right) : clash(left, right))
        return Fault::UnitsDiffer;
    return give(plain(code == YkOp::Less ? a < b : a > b), result);
}

Fault withUnit(const Quantity& operand, const Quantity& unit, Quantity& result)
{
    // A unit with a base value of 25.4 turns a plain 5 into 127 in base units. An operand that
    // already has these dimensions is not scaled again.
    if (!hasDimensions(operand)) return give(like(unit, baseValue(unit) * baseValue(operand), 1), result);
    return haveSameDimensions(operand, unit) ? give(operand, result) : Fault::UnitsDiffer;
}

} // namespace

Fault applyUnary(std::uint32_t code, const Quantity& operand, Quantity& result)
{
    const double x = baseValue(operand);
    switch (code) {
    case YkOp::Eval: return standAlone(operand, result);
    case YkOp::Sin:
    case YkOp::Cos:
    case YkOp::Tan:
    case YkOp::Sec:
    case YkOp::Csc:
    case YkOp::Cot: return trigonometric(code, operand, result);
    case YkOp::Sinh: return give(plain(std::sinh(x)), result);
    case YkOp::Cosh: return give(plain(std::cosh(x)), result);
    case YkOp::Tanh: return give(plain(std::tanh(x)), result);
    // The limit is exact, without a tolerance: 1.0000001 already fails.
    case YkOp::Asin: return std::abs(x) > 1 ? Fault::ArgumentBeyondOne : give(radians(std::asin(x)), result);
    case YkOp::Acos: return std::abs(x) > 1 ? Fault::ArgumentBeyondOne : give(radians(std::acos(x)), result);
    case YkOp::Atan: return give(radians(std::atan(x)), result);
    case YkOp::Log10:
        return x <= kTolerance ? Fault::ArgumentNotPositive : give(plain(std::log10(x)), result);
    case YkOp::Ln: return x <= kTolerance ? Fault::ArgumentNotPositive : give(plain(std::log(x)), result);
    case YkOp::Exp: return give(plain(std::exp(x)), result);
    case YkOp::Sqrt: return squareRoot(operand, result);
    case YkOp::Not: return give(plain(isZero(x)), result);
    case YkOp::Abs: return give(plain(std::abs(x)), result);
    case YkOp::Floor:
    case YkOp::Ceiling:
    case YkOp::Round:
    case YkOp::Mod: return rounding(code, operand, result);
    case YkOp::Deg:
        // The base value of an angle is in degrees already; anything else is taken as radians, so
        // 3.14159 gives 180.
        return give(plain(classOf(operand) == YkUnitClass::Angle ? x : x * kDegreesPerRadian), result);
    case YkOp::Rad: return give(plain(YgCdValIsRad ? x : x * kRadiansPerDegree), result);
    // An operator without a rule is no fault: the result keeps what the context held.
    default: return Fault::None;
    }
}

Fault applyBinary(std::uint32_t code, const Quantity& left, const Quantity& right, Quantity& result)
{
    const double a = baseValue(left);
    const double b = baseValue(right);
    switch (code) {
    case YkOp::Add:
    case YkOp::Subtract: return sum(code, left, right, result);
    case YkOp::Multiply:
        return giveProduct(a * b, left.length + right.length, left.angle + right.angle,
                           left.mass + right.mass, result);
    case YkOp::Divide:
    case YkOp::Mod2: return quotient(code, left, right, result);
    case YkOp::Power: return power(left, right, result);
    case YkOp::Atan2: return give(radians(std::atan2(a, b)), result);
    case YkOp::Less:
    case YkOp::Greater:
    case YkOp::Equal: return comparison(code, left, right, result);
    // Both sides were evaluated before this call, so a fault on the right fails the node even
    // where the left alone would decide.
    case YkOp::And: return give(plain(isTrue(a) && isTrue(b)), result);
    case YkOp::Or: return give(plain(isTrue(a) || isTrue(b)), result);
    // The winner is passed on with its own dimensions and scale. On a tie, both Max and Min take
    // the left one.
    case YkOp::Max: return give(a >= b ? left : right, result);
    case YkOp::Min: return give(b < a ? right : left, result);
    case YkOp::Dec: return toDecimals(left, b, result);
    case YkOp::Unit: return withUnit(left, right, result);
    default: return Fault::None;
    }
}

Fault applyBranch(const Quantity& branch, Quantity& result)
{
    if (clash(branch, result)) return Fault::UnitsDiffer;
    // A plain branch takes on the context's unit, so 5 under a scale of 25.4 stands for 127; one
    // with dimensions is stored in base units.
    return give(like(result, baseValue(branch), hasDimensions(branch) ? 1 : result.scale), result);
}

} // namespace tesk::expressions
