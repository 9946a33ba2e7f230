// The steps of typed evaluation that do not descend to typed operands. They fail by throwing an `Error`.
#pragma once

#include "expressions/tree.h"
#include "tesk/expressions/typed_evaluation.h"

namespace tesk::expressions {

namespace evaluation = BRENIX::TESK::Tool::Evaluation;

/// Stores a number, a string or a variable; any other operand leaves `result` as it is.
void readLeaf(const Operand& slot, double& scale, EvalValue& result);

/// Applies one of the four operations; any other operator leaves `result` as it is.
void combine(std::uint32_t code, const EvalValue& left, const EvalValue& right, EvalValue& result);

/// Evaluates "num2str", "vector", "point", "time" or "date", whose arguments are numeric; any other node
/// leaves `result` as it is. `depth` counts this node.
void callFunction(const Node& node, double& scale, EvalValue& result, int depth);

/// Tells the user, unless logging is off.
void report(const evaluation::Error& error);

} // namespace tesk::expressions
