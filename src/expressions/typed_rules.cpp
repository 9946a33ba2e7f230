/*
 * Works out single nodes for the typed walk: leaves become values, two values meet in a visitor
 * that picks the operation by their types, and functions read their arguments with a numeric
 * evaluator. `scale` is the factor for plain vector and point components. A variable's unit can
 * replace it, and a finished vector or point resets it to 1. Failures leave as exceptions, which
 * the walk catches and hands to `report`.
 */
#include "expressions/typed_rules.h"

#include "expressions/operators.h"
#include "expressions/scalar_evaluator.h"
#include "expressions/units.h"
#include "platform/calendar.h"
#include "tesk/tools/error_log.h"
#include "tools/result.h"

#include <charconv>
#include <ctime>

namespace tesk::expressions {
namespace {

using namespace evaluation;

// The longest text is a number such as -1.234567e-300, with 14 characters.
constexpr int kTextSize = 32;

/// Copied for each walk over the arguments.
constexpr ScalarEvaluator kArguments(Lookup::ByName, Faults::Logged);

void readVariable(const char* name, double& scale, EvalValue& result)
{
    UnitBuffer unit;
    if (!YgfVarGetValObj) throw Error();
    if (YgfVarGetValObj(name, &result, unit.data(), UnitBuffer::kSize) != kOk)
        throw ErrorUndefineVariable(name);
    // A variable without a unit leaves the scale of an earlier operand in force.
    if (unit.empty()) return;
    if (!YgfGetUnitConv) throw Error();
    YgfGetUnitConv(unit.name(), &scale, 0, nullptr);
}

/// One of the four operations, on each pair of types.
struct Arithmetic {
    // Must be one of the four: for two numbers, whatever is not add, subtract or multiply divides.
    // `combine` checks the range first.
    std::uint32_t code;

    EvalValue operator()(double a, double b) const
    {
        if (code == YkOp::Add) return a + b;
        if (code == YkOp::Subtract) return a - b;
        return code == YkOp::Multiply ? a * b : a / b;
    }

    EvalValue operator()(double factor, const NsVector& vector) const
    {
        if (code == YkOp::Multiply) return NsVector(vector) *= factor;
        throw ErrorUnmatchOperand();
    }

    EvalValue operator()(const NsVector& vector, double number) const
    {
        // Swapping the operands lets vector * 2 share the code of 2 * vector, and makes vector + 2
        // throw there.
        return code == YkOp::Divide ? NsVector(vector) /= number : (*this)(number, vector);
    }

    EvalValue operator()(const NsVector& a, const NsVector& b) const
    {
        if (code == YkOp::Add) return NsVector(a) += b;
        if (code == YkOp::Subtract) return NsVector(a) -= b;
        throw ErrorUnmatchOperand();
    }

    EvalValue operator()(const std::string& a, const std::string& b) const
    {
        if (code == YkOp::Add) return a + b;
        throw ErrorUnmatchOperand();
    }

    // Takes the pairs without an overload of their own, such as a number and a string. The visitor
    // has to compile for every pair of types the variant can hold.
    template <typename Left, typename Right>
    EvalValue operator()(const Left& /*left*/, const Right& /*right*/) const
    {
        throw ErrorUnmatchOperand();
    }
};

/// As "%.7g" prints it, but with a point in every locale.
std::string numberText(const Operand& slot, int depth)
{
    constexpr int kDigits = 7;
    Quantity quantity = plain(0);
    if (ScalarEvaluator arguments = kArguments; !arguments.evaluate(slot, quantity, depth)) throw Error();

    char text[kTextSize];
    // `to_chars` writes no terminator, so its end pointer bounds the string. 12345678 becomes
    // 1.234568e+07.
    return {text,
            std::to_chars(text, std::end(text), quantity.value, std::chars_format::general, kDigits).ptr};
}

std::string clockText(std::uint32_t code)
{
    const std::optional<std::tm> now = platform::localTime(std::time(nullptr));
    if (!now) throw Error();

    char text[kTextSize];
    return {text, std::strftime(text, sizeof text, code == YkOp::Time ? "%H:%M:%S" : "%Y/%m/%d", &*now)};
}

/// Each component is the context of the next: in vector(1.cm, 2+3, 5) the sum is a length in base units,
/// while the 5 is in the caller's unit.
template <typename Triple>
Triple components(const Node& node, double scale, int depth)
{
    Quantity quantity = plain(0);
    ScalarEvaluator arguments = kArguments;
    const auto component = [&](const Operand& slot) {
        if (!arguments.evaluate(slot, quantity, depth)) throw Error();
        switch (classOf(quantity)) {
        case YkUnitClass::Length: return baseValue(quantity);
        case YkUnitClass::Plain: return quantity.value * scale;
        default: throw Error();
        }
    };
    // Braces guarantee evaluation from left to right, which the shared `quantity` depends on; the
    // arguments of a call in parentheses have no such order.
    return {component(node.opnd[0]), component(node.opnd[1]), component(node.opnd[2])};
}

} // namespace

void readLeaf(const Operand& slot, double& scale, EvalValue& result)
{
    if (slot.kind == YkOperandKind::Number) result = slot.value.number;
    if (slot.kind == YkOperandKind::String) result = std::string(slot.value.text);
    if (slot.kind == YkOperandKind::Variable) readVariable(slot.value.text, scale, result);
}

void combine(std::uint32_t code, const EvalValue& left, const EvalValue& right, EvalValue& result)
{
    // The range test needs the four codes to be consecutive. `result` is assigned only after the
    // visitor returns, so a pair that throws leaves it unchanged.
    if (code >= YkOp::Add && code <= YkOp::Divide)
        result = boost::apply_visitor(Arithmetic{code}, left, right);
}

void callFunction(const Node& node, double& scale, EvalValue& result, int depth)
{
    if (node.numOpnd != operatorOf(node.opTyp).slots) return;
    switch (node.opTyp) {
    case YkOp::Num2Str: result = numberText(node.opnd[0], depth); break;
    case YkOp::Time:
    case YkOp::Date: result = clockText(node.opTyp); break;
    case YkOp::Vector:
        result = components<NsVector>(node, scale, depth);
        // The components are in base units by now, so the old factor must not be applied to them
        // again.
        scale = 1;
        break;
    case YkOp::Point:
        result = components<NsPoint>(node, scale, depth);
        scale = 1;
        break;
    default: break;
    }
}

void report(const Error& error)
{
    if (!YerrLogInactive) reportToHost(error.Message().c_str());
}

} // namespace tesk::expressions
