#pragma once

#include "expressions/quantity.h"
#include "expressions/reporting.h"
#include "expressions/tree.h"

namespace tesk::expressions {

enum class Lookup { ByName, BySlot };
enum class Faults { Logged, Silent };

/// Walks a tree to a number with dimensions. A `quantity` comes in holding the context and takes the result.
/// `depth` is the number of nodes above the node or the slot, those of another walker included.
class ScalarEvaluator {
public:
    constexpr ScalarEvaluator(Lookup lookup, Faults faults) : lookup_(lookup), faults_(faults) {}

    bool evaluate(const Node* node, Quantity& quantity, int depth) const;
    bool evaluate(const Operand& slot, Quantity& quantity, int depth) const;

    /// As `evaluate`, but a lone variable that the host does not know is 0.
    bool evaluateCondition(const Operand& slot, Quantity& quantity, int depth) const;

private:
    enum class Unknown { Fails, IsZero };

    inline bool evaluateOperand(const Operand& slot, Quantity& quantity, int depth,
                                Unknown unknown = Unknown::Fails) const;
    inline Fault evaluateOperator(const Node& node, Quantity& quantity, int depth) const;
    bool readVariable(const Operand& slot, Quantity& quantity, Unknown unknown) const;
    bool fail(Fault fault, std::uint32_t code = YkOp::None) const;

    Lookup lookup_;
    Faults faults_;
};

} // namespace tesk::expressions
