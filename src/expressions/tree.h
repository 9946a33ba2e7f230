// Building and freeing parse trees, and how deep the recursive walkers go.
#pragma once

#include "tesk/expressions/tree.h"

#include <string_view>

namespace tesk::expressions {

using Node = YsCnsGenOp;
using Operand = YsGenExOperand;

/// The parser and the walkers fail beyond this many levels. That is room for a sum of 2,000 terms inside
/// 1,000 operations, and at some 200 bytes a level it leaves the host a third of a 1 MiB stack. To keep their
/// frames that small, they leave the work on a single node to functions that are not inlined.
inline constexpr int kDeepestTree = 3072;

/// Puts a new node of operator `code` into `slot`; what the slot held becomes the node's first operand.
/// @return the node; null, with `slot` unchanged, when memory runs out.
Node* insertNode(Operand& slot, std::uint32_t code);

/// Puts a copy of `text` into the empty `slot`. @return false when memory runs out.
bool storeText(Operand& slot, std::uint32_t kind, std::string_view text);

/// Owns the operand at the top of a tree, and with it the tree.
struct Root {
    Operand operand{};

    Root() = default;
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    ~Root();

    /// Hands over the tree, whose top must be a node.
    Node* release();
};

} // namespace tesk::expressions
