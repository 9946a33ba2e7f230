/*
 * Computes the value of an expression tree by recursive descent and offers this to callers as
 * C-style entry points. Each node hands copies of its context to its operands, evaluates them, and
 * lets the scalar rules combine the results into the caller's quantity. Failures travel up as
 * false, while a flag in the evaluator marks those that even a conditional must not pass over. The
 * text entry point parses, evaluates, converts to the wanted unit and frees the tree.
 */
#include "expressions/scalar_evaluator.h"

#include "expressions/scalar_rules.h"
#include "expressions/units.h"
#include "tesk/expressions/parser.h"
#include "tools/errors/report.h"

using namespace tesk;
using namespace tesk::expressions;

namespace {

/// The unit in which a result is wanted says nothing about the unit of a factor, a base or a suffixed number.
void dropContext(std::uint32_t code, Quantity& left, Quantity& right)
{
    const bool isProduct = code == YkOp::Multiply || code == YkOp::Divide || code == YkOp::Mod2;
    // Both quantities still hold the same context here, so testing `left` covers both. An exponent
    // keeps its context; only the base loses it.
    if (!(isProduct || code == YkOp::Power || code == YkOp::Unit) || !hasDimensions(left)) return;
    left = plain(left.value);
    if (isProduct) right = plain(right.value);
}

bool fitsUnit(const Quantity& result, const Quantity& unit)
{
    // A plain number fits whatever unit is wanted. Otherwise the exponents must be whole: the
    // square root of a length has length 0.5 and is refused.
    if (!hasDimensions(result)) return true;
    return !clash(result, unit) && isWhole(result.length) && isWhole(result.angle) && isWhole(result.mass);
}

int evaluateInUnit(const Node* tree, const Quantity& unit, double* result)
{
    Quantity quantity = unit;
    if (YkGenExEvalRcrs(tree, 0, 0, &quantity) != kOk) return kFailure;
    if (!fitsUnit(quantity, unit)) {
        logWrongDimensions();
        return kFailure;
    }

    // Back from base units to the wanted unit: a base value of 50 at a unit scale of 10 gives 5.
    const double value = baseValue(quantity) / unit.scale;
    // An overflow, such as that of a large exponential, surfaces only here. `*result` is not
    // written then.
    if (!std::isfinite(value)) return failWith(ToolsAlert::CannotEvaluateNode);
    *result = value;
    return kOk;
}

} // namespace

bool ScalarEvaluator::evaluate(const Node* node, Quantity& quantity, int depth)
{
    if (!node) return false;
    if (depth >= kDeepestTree) return abandon(Fault::Unsupported);

    const Fault fault = evaluateOperator(*node, quantity, depth + 1);
    // Each enclosing node reports the fault again under its own operator, as `InOperand`, so the
    // named functions around a failure are logged too.
    return fault == Fault::None || fail(fault, node->opTyp);
}

bool ScalarEvaluator::evaluate(const Operand& slot, Quantity& quantity, int depth)
{
    return evaluateOperand(slot, quantity, depth);
}

bool ScalarEvaluator::evaluateOperand(const Operand& slot, Quantity& quantity, int depth)
{
    switch (slot.kind) {
    case YkOperandKind::Number: quantity = plain(slot.value.number); return true;
    case YkOperandKind::Variable: return readVariable(slot, quantity);
    case YkOperandKind::Unit:
        // Without the callback no unit can be read, so the walk is abandoned; a unit that is
        // merely unknown fails in the ordinary way.
        if (!YgfGetUnitConv) return abandon(Fault::Unsupported);
        return readUnitSize(slot.value.text, quantity) || fail(Fault::Unsupported);
    case YkOperandKind::Node:
        if (!evaluate(slot.value.node, quantity, depth)) return false;
        // A plain result may still carry the context's scale. Inside a larger expression it must
        // not count: 2*3 under a scale of 25.4 has to reach the parent as 6, not as 152.4.
        if (!hasDimensions(quantity)) quantity.scale = 1;
        return true;
    default: return fail(Fault::Unsupported);
    }
}

Fault ScalarEvaluator::evaluateOperator(const Node& node, Quantity& quantity, int depth)
{
    Quantity first = quantity;
    Quantity second = quantity;
    switch (node.numOpnd) {
    // Succeeds and leaves the quantity as it came in.
    case 0: return Fault::None;
    case 1:
        if (!evaluateOperand(node.opnd[0], first, depth)) return Fault::InOperand;
        return applyUnary(node.opTyp, first, quantity);
    case 2:
        dropContext(node.opTyp, first, second);
        // The second operand is not walked once the first has failed, so its faults are not
        // logged.
        if (!evaluateOperand(node.opnd[0], first, depth) || !evaluateOperand(node.opnd[1], second, depth))
            return Fault::InOperand;
        return applyBinary(node.opTyp, first, second, quantity);
    default:
        if (node.numOpnd != 3 || node.opTyp != YkOp::If) return Fault::Unsupported;
        // What a failing condition logged stays logged. A failing branch is no value, and fails.
        if (!evaluateOperand(node.opnd[0], first, depth) && isAbandoned_) return Fault::InOperand;
        // Only the chosen branch is walked; a division by zero in the other one does no harm.
        if (!evaluateOperand(node.opnd[isTrue(baseValue(first)) ? 1 : 2], second, depth))
            return Fault::InOperand;
        return applyBranch(second, quantity);
    }
}

bool ScalarEvaluator::readVariable(const Operand& slot, Quantity& quantity)
{
    UnitBuffer unit;
    bool isKnown = true;
    if (lookup_ == Lookup::ByName) {
        if (!YgfVarGetVal) return abandon();
        if (YgfVarGetVal(slot.value.text, &quantity, unit.data(), UnitBuffer::kSize) != kOk) {
            // Replaces the context, so that a conditional testing an unknown variable sees 0
            // rather than whatever was there.
            quantity = plain(0);
            return false;
        }
    } else {
        if (!YgfDcmVarGetVal) return abandon();
        const int answer = YgfDcmVarGetVal(&slot, &quantity, unit.data());
        isKnown = answer == kOk || lookup_ == Lookup::BySlotWhateverTheAnswer;
    }

    // Keeps only the number; the dimensions and scale of the context must not pass for those of
    // the variable.
    quantity = plain(quantity.value);
    if (!unit.empty() && !assignUnit(unit.name(), kNoUnitClass, quantity)) return abandon();
    return isKnown;
}

bool ScalarEvaluator::fail(Fault fault, std::uint32_t code) const
{
    if (faults_ == Faults::Logged) logFault(fault, code);
    return false;
}

bool ScalarEvaluator::abandon(Fault fault)
{
    // Never cleared, so it still holds when an enclosing conditional asks.
    isAbandoned_ = true;
    return fail(fault);
}

int YkGenExEvalRcrs(const YsCnsGenOp* tree, int bySlot, int /*unused*/, YsGenExQuantity* quantity)
{
    ScalarEvaluator evaluator(bySlot ? Lookup::BySlot : Lookup::ByName, Faults::Logged);
    return resultOf(evaluator.evaluate(tree, *quantity, 0));
}

int YkCharExprEval(const char* text, const char* unit, int* isConstant, double* result)
{
    *result = 0;
    Quantity target = plain(0);
    const bool hasTarget = orEmpty(unit).empty() || assignUnit(unit, YkUnitClass::Plain, target);
    *isConstant = 1;
    // An empty expression is 0 and succeeds, even if the unit is unknown.
    if (orEmpty(text).empty()) return kOk;

    Node* tree = nullptr;
    // Parsing comes before the test of the unit, so the parser gets to set `isConstant` even when
    // the unit is unknown. The tree is freed below on either path.
    const bool isReady = YkParseGeEx(text, isConstant, &tree) == kOk && hasTarget;
    const int status = isReady ? evaluateInUnit(tree, target, result) : kFailure;
    YkGenExFree(&tree);
    return status;
}
