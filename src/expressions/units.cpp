/*
 * Links unit names, unit classes and the exponents of length, angle and mass that a quantity
 * carries. Sizes come from the host's callback; the table of names serves only to recognise a
 * suffix. `baseUnitOf` turns a class into exponents for the functions that give a quantity its
 * unit, and `classOf` goes the other way for plain, length, angle and mass.
 */
#include "expressions/units.h"

#include "tools/result.h"
#include "tools/text/fixed_text.h"

#include <algorithm>
#include <limits>

using namespace tesk;
using namespace tesk::expressions;

namespace {

/// These make a suffix a unit even when the host does not know them. Their sizes always come from the host.
// clang-format off
constexpr std::string_view kUnitNames[] = {
    "mic", "mm", "cm", "dm", "m", "mil", "in", "ft", "yd",
    "mic^2", "mm^2", "cm^2", "dm^2", "m^2", "mil^2", "in^2", "ft^2", "yd^2",
    "mic^3", "mm^3", "cm^3", "dm^3", "m^3", "mil^3", "in^3", "ft^3", "yd^3",
    "deg", "rad",
    "g", "gm", "kg", "oz", "lb",
    "g/mic^3", "g/mm^3", "g/cm^3", "g/dm^3", "g/m^3",
    "gm/mic^3", "gm/mm^3", "gm/cm^3", "gm/m^3",
    "kg/mic^3", "kg/mm^3", "kg/cm^3", "kg/dm^3", "kg/m^3",
    "oz/mic^3", "oz/in^3", "oz/ft^3", "oz/yd^3",
    "lb/mic^3", "lb/in^3", "lb/ft^3", "lb/yd^3",
    "g*mm^2", "g*cm^2", "g*dm^2", "gm*mm^2", "gm*cm^2", "kg*mm^2", "kg*dm^2", "kg*m^2",
    "oz*in^2", "oz*ft^2", "oz*yd^2", "lb*in^2", "lb*ft^2", "lb*yd^2",
};
// clang-format on
static_assert(std::size(kUnitNames) == 70);

constexpr Quantity baseUnitOf(std::uint8_t unitClass)
{
    switch (unitClass) {
    case YkUnitClass::Length: return {.value = 1, .length = 1, .angle = 0, .mass = 0, .scale = 1};
    case YkUnitClass::Angle: return {1, 0, 1, 0, 1};
    case YkUnitClass::Mass: return {1, 0, 0, 1, 1};
    case YkUnitClass::Density: return {1, -3, 0, 1, 1};
    case YkUnitClass::Area: return {1, 2, 0, 0, 1};
    case YkUnitClass::Volume: return {1, 3, 0, 0, 1};
    case YkUnitClass::Inertia: return {1, 2, 0, 1, 1};
    // An unknown class, `kNoUnitClass` among them, yields no dimensions and is not an error.
    default: return plain(1);
    }
}

} // namespace

bool expressions::isUnitName(std::string_view name)
{
    double factor = 1;
    // The view need not end in a null character, so the callback gets a terminated copy. The
    // factor is thrown away, as only the answer counts here.
    if (YgfGetUnitConv &&
        YgfGetUnitConv(FixedText<kYkOperandTextSize>(name).c_str(), &factor, 0, nullptr) == kOk)
        return true;
    return std::any_of(std::begin(kUnitNames), std::end(kUnitNames),
                       [&](std::string_view known) { return equalIgnoringCase(name, known); });
}

bool expressions::assignUnit(const char* name, std::uint8_t presetClass, Quantity& quantity)
{
    if (!YgfGetUnitConv) return false;
    double factor = 1;
    std::uint8_t unitClass = presetClass;
    YgfGetUnitConv(name, &factor, 0, &unitClass);
    // The number stays as written and the factor becomes its scale: 3 with a length unit of factor
    // 0.01 has value 3, length 1 and scale 0.01.
    quantity = like(baseUnitOf(unitClass), quantity.value, factor);
    return true;
}

bool expressions::readUnitSize(const char* name, Quantity& quantity)
{
    if (!YgfGetUnitConv) return false;

    // Some hosts store a factor and answer "unknown" all the same; a NaN shows whether one was stored.
    double factor = std::numeric_limits<double>::quiet_NaN();
    std::uint8_t unitClass = kNoUnitClass;
    const bool isKnown = YgfGetUnitConv(name, &factor, 0, &unitClass) == kOk;
    const bool isStored = !std::isnan(factor);
    // Here the factor becomes the value and the scale is 1, so a length unit of factor 0.01 reads
    // as 0.01 base units. If nothing was stored the old value stays, but the dimensions are
    // replaced all the same.
    quantity = like(baseUnitOf(unitClass), isStored ? factor : quantity.value, 1);
    return isKnown || isStored;
}

std::uint8_t expressions::classOf(const Quantity& quantity)
{
    if (!hasDimensions(quantity)) return YkUnitClass::Plain;

    const bool isLength = isZero(quantity.length - 1);
    const bool isAngle = isZero(quantity.angle - 1);
    const bool isMass = isZero(quantity.mass - 1);
    // Adding the flags counts the exponents that are 1. An area, with length 2, has none, and
    // length 1 with mass 1 has two, so neither gets a class.
    if (isLength + isAngle + isMass != 1) return kNoUnitClass;
    if (isLength) return YkUnitClass::Length;
    return isAngle ? YkUnitClass::Angle : YkUnitClass::Mass;
}

int YkGenExEvalUnit(std::uint8_t unitClass, YsGenExQuantity* quantity)
{
    *quantity = like(baseUnitOf(unitClass), quantity->value, quantity->scale);
    // Value and scale are kept and only the dimensions change; an unknown class makes the quantity
    // plain and still succeeds.
    return kOk;
}
