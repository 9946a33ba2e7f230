/*
 * Walks a parse tree from the top, brings the operands' values back up, and leaves the work on
 * single nodes to the functions of typed_rules. Errors thrown there are caught at the nearest
 * node, logged, and passed up as false. One `scale` runs through the whole walk by reference, so a
 * variable's unit in a left operand is in force for the right one.
 */
#include "tesk/expressions/typed_evaluation.h"

#include "expressions/typed_rules.h"
#include "tools/result.h"

using namespace tesk;
using namespace tesk::expressions;

namespace {

bool evaluate(const Node* node, double& scale, EvalValue& result, int depth);

bool evaluate(const Operand& slot, double& scale, EvalValue& result, int depth)
{
    if (slot.kind == YkOperandKind::Node) return evaluate(slot.value.node, scale, result, depth);
    readLeaf(slot, scale, result);
    return true;
}

void evaluateBinary(const Node& node, double& scale, EvalValue& result, int depth)
{
    // An operand that `readLeaf` does not store counts as 0.
    EvalValue left = 0.0;
    EvalValue right = 0.0;
    // When the left operand fails, the right one is not evaluated, so one cause is logged. With
    // `a` undefined, (a+1)*2 logs the variable at the sum and a plain error at the product.
    if (!evaluate(node.opnd[0], scale, left, depth) || !evaluate(node.opnd[1], scale, right, depth))
        throw evaluation::Error();
    combine(node.opTyp, left, right, result);
}

/// Each node reports its own error, so the user sees the cause and then a line for each operator above it.
bool evaluate(const Node* node, double& scale, EvalValue& result, int depth)
{
    try {
        if (!node || depth >= kDeepestTree) throw evaluation::Error();
        if (node->numOpnd == 1 && node->opTyp != YkOp::Num2Str)
            return evaluate(node->opnd[0], scale, result, depth + 1);

        if (node->numOpnd == 2)
            evaluateBinary(*node, scale, result, depth + 1);
        else
            callFunction(*node, scale, result, depth + 1);
        return true;
    } catch (const evaluation::Error& error) {
        report(error);
        return false;
    }
}

} // namespace

int YkGenExEval(const YsCnsGenOp* tree, double* scale, EvalValue* result)
{
    return resultOf(evaluate(tree, *scale, *result, 0));
}
