#pragma once

#include "expressions/quantity.h"
#include "expressions/reporting.h"
#include "expressions/tree.h"

namespace tesk::expressions {

/// Where variables come from. By name, an unknown variable is 0 and fails. By slot, the callback's answer is
/// the variable's status, but its value and unit count whatever it answers; or the answer is not even that.
enum class Lookup { ByName, BySlot, BySlotWhateverTheAnswer };
enum class Faults { Logged, Silent };

/// Walks a tree to a number with dimensions. A `quantity` comes in holding the context and takes the result,
/// and keeps the context when it fails. `depth` is the number of nodes above the node or the slot, those of
/// another walker included.
///
/// A conditional does not look at whether its condition failed: such a condition has the value that it was
/// left with. Only a walk that cannot go on at all, for want of a callback or of depth, fails it as well.
/// An evaluator remembers such a failure, so each thread needs one of its own.
class ScalarEvaluator {
public:
    constexpr ScalarEvaluator(Lookup lookup, Faults faults) : lookup_(lookup), faults_(faults) {}

    bool evaluate(const Node* node, Quantity& quantity, int depth);
    bool evaluate(const Operand& slot, Quantity& quantity, int depth);

    /// Whether a walk has met a failure that no condition passes over.
    bool isAbandoned() const { return isAbandoned_; }

private:
    inline bool evaluateOperand(const Operand& slot, Quantity& quantity, int depth);
    inline Fault evaluateOperator(const Node& node, Quantity& quantity, int depth);
    bool readVariable(const Operand& slot, Quantity& quantity);
    bool fail(Fault fault, std::uint32_t code = YkOp::None) const;
    bool abandon(Fault fault = Fault::InOperand);

    Lookup lookup_;
    Faults faults_;
    bool isAbandoned_ = false;
};

} // namespace tesk::expressions
