// What each operator makes of numbers with dimensions.
//
// `result` comes in holding the context, the unit in which the value is wanted. It stays as it is after a
// fault, and for an operator that has no numeric meaning.
#pragma once

#include "expressions/quantity.h"
#include "expressions/reporting.h"

namespace tesk::expressions {

Fault applyUnary(std::uint32_t code, const Quantity& operand, Quantity& result);
Fault applyBinary(std::uint32_t code, const Quantity& left, const Quantity& right, Quantity& result);

/// Makes the branch that a conditional has chosen its result.
Fault applyBranch(const Quantity& branch, Quantity& result);

} // namespace tesk::expressions
