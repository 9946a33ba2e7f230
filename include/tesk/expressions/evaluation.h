// Evaluating an expression to a number with dimensions, and its derivative.
//
// The host supplies variables and units through callbacks; what needs one that is not set fails. Values and
// exponents count as zero, equal or whole within 1e-12.
#pragma once

#include "tesk/expressions/tree.h"

/// A number in some unit. The host chooses the base units, but that of angles is the degree.
struct YsGenExQuantity {
    double value;
    double length; ///< the exponents of the three dimensions
    double angle;
    double mass;
    double scale; ///< the size of the unit in base units
};

static_assert(offsetof(YsGenExQuantity, length) == 8 && offsetof(YsGenExQuantity, scale) == 32 &&
              sizeof(YsGenExQuantity) == 40);

/// What a unit measures. Any other value means a plain number too.
namespace YkUnitClass {
enum : std::uint8_t { Plain = 1, Length, Angle, Mass, Density, Area, Volume, Inertia };
} // namespace YkUnitClass

/// Stores a variable's value in `quantity->value`, and the name of its unit, if it has one, in `unit`.
/// @return 0 when the variable is known.
using YkVariableByName = int (*)(const char* name, YsGenExQuantity* quantity, char* unit, int unitSize);

/// The same for the variable in `slot`, which holds the host's index and handle. `unit` has 16 bytes.
/// @return the variable's status in `YkGenExEvalRcrs`, where non-zero fails what the variable is part of.
/// What it stores counts whatever it answers: it is the value of a condition that is the variable alone,
/// and of a variable in `YkGenDrvEvlRcrs`, which does not look at the answer. So the two can take different
/// branches: when `v` is stored as 1 with a non-zero answer, `(v > 0) then x else 1` gives the derivative of
/// `x` in `YkGenDrvEvlRcrs`, but in `YkGenExEvalRcrs` `v > 0` fails and keeps the value that `*quantity`
/// brought, so that a quantity of value 0 takes `else`.
using YkVariableBySlot = int (*)(const YsGenExOperand* slot, YsGenExQuantity* quantity, char* unit);

/// Stores a unit's size in base units, and its class unless `unitClass` is null. `reserved` is 0.
/// @return 0 when the unit is known. An unknown unit of a variable or a result counts as none. A suffix that
/// the parser kept as one of the library's unit names fails when it is unknown, unless a factor was stored
/// all the same; the parser has dropped any other unknown suffix.
using YkUnitByName = int (*)(const char* unit, double* factor, int reserved, std::uint8_t* unitClass);

/// The host's three callbacks, null at first.
TESK_API YkVariableByName YgfVarGetVal;
TESK_API YkVariableBySlot YgfDcmVarGetVal;
TESK_API YkUnitByName YgfGetUnitConv;

/// Set the three callbacks. @return 0; 1, with nothing changed, for null.
TESK_API int YkCbVarGetVal(YkVariableByName callback);
TESK_API int YkDcmCbVarGetVal(YkVariableBySlot callback);
TESK_API int YkCbGetUnitConv(YkUnitByName callback);

/// Non-zero when the trigonometric functions and "rad" take radians; 0 for degrees.
TESK_API int YgCdValIsRad;

/// Parses and evaluates `text` to a number in `unit`, which may be empty. Plain numbers in the text are in
/// that unit. `*isConstant` is that of `YkParseGeEx`. A null or empty text is the constant 0.
/// @return 0; 1 with `*result` 0 when parsing or evaluating fails, when the dimensions of the result are not
/// whole or not those of `unit` (Tools message 219), or when it is not finite (Tools alert 50).
TESK_API int YkCharExprEval(const char* text, const char* unit, int* isConstant, double* result);

/// Evaluates a tree without allocating. `*quantity` brings the dimensions and the scale of the unit that is
/// wanted, and takes the result; an operator without a numeric meaning, such as "time", leaves it as it is.
/// Variables come from `YgfDcmVarGetVal` when `bySlot` is non-zero, else from `YgfVarGetVal`.
/// @return 0; 1 with `*quantity` unchanged. Dimensions that clash log Tools alert 83, and what is no number
/// or too deep alert 50; most functions that fail or enclose a failure add alert 70. A null tree and an
/// unknown variable are not logged themselves.
/// A conditional fails when its chosen branch does, but not when its condition does: a failing condition
/// keeps the value that `*quantity` brought, an unknown variable by name is 0, and what it logged stays
/// logged. A condition that needs a callback that is not set, or is too deep, fails all the same.
TESK_API int YkGenExEvalRcrs(const YsCnsGenOp* tree, int bySlot, int unused, YsGenExQuantity* quantity);

/// Gives `*quantity` the exponents of a `YkUnitClass`; its value and scale stay. @return 0.
TESK_API int YkGenExEvalUnit(std::uint8_t unitClass, YsGenExQuantity* quantity);

/// The derivative by the variable whose slots hold `handle`, at the values that `YgfDcmVarGetVal` stores,
/// whatever it answers, each in its own unit; where it stores nothing, the value is 0. There are rules for
/// the four operations, powers of a positive base, conditionals, sin, cos and tan (always of degrees), asin,
/// acos, atan, log, ln, exp, sqrt, abs, deg, rad, floor and round. A condition that fails is 0.
/// @return 0; 1, with nothing stored or logged, for any other operator, when a value that a rule needs cannot
/// be had, or when there is no finite derivative.
TESK_API int YkGenDrvEvlRcrs(const YsCnsGenOp* tree, std::uint64_t handle, double* derivative);
