#include "expressions/tree.h"

#include "expressions/operators.h"
#include "tools/memory/block.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <span>
#include <utility>

namespace tesk::expressions {
namespace {

/// Frees the text in `slot`, or puts its node at the head of those `waiting` to be freed. They are chained
/// through a handle, which nobody will read again.
void discard(Operand& slot, Node*& waiting)
{
    switch (slot.kind) {
    case YkOperandKind::Node:
        if (Node* node = slot.value.node)
            node->opnd[0].handle = reinterpret_cast<std::uintptr_t>(std::exchange(waiting, node));
        break;
    case YkOperandKind::Variable:
    case YkOperandKind::String:
    case YkOperandKind::Unit: freeAndClear(slot.value.text); break;
    default: break;
    }
}

/// Neither recurses nor allocates, and so frees a tree of any depth.
void freeOperand(Operand& top)
{
    Node* waiting = nullptr;
    discard(top, waiting);
    while (Node* node = waiting) {
        waiting = reinterpret_cast<Node*>(node->opnd[0].handle);
        const std::size_t used = std::min<std::size_t>(node->numOpnd, std::size(node->opnd));
        for (Operand& slot : std::span(node->opnd, used)) discard(slot, waiting);
        freeAndClear(node);
    }
}

} // namespace

Node* insertNode(Operand& slot, std::uint32_t code)
{
    Node* node = allocate<Node>().release();
    if (!node) return nullptr;

    node->opTyp = code;
    node->numOpnd = operatorOf(code).slots;
    node->opnd[0] = slot;
    node->opnd[1] = node->opnd[2] = {};
    slot = {YkOperandKind::Node, {.node = node}, 0, 0};
    return node;
}

bool storeText(Operand& slot, std::uint32_t kind, std::string_view text)
{
    char* block = allocate<char>(kYkOperandTextSize).release();
    if (!block) return false;

    copyText(block, kYkOperandTextSize, text);
    slot.kind = kind;
    slot.value.text = block;
    return true;
}

Root::~Root()
{
    freeOperand(operand);
}

Node* Root::release()
{
    return std::exchange(operand, {}).value.node;
}

} // namespace tesk::expressions

void YkGenExFree(YsCnsGenOp** tree)
{
    YsGenExOperand top{YkOperandKind::Node, {.node = std::exchange(*tree, nullptr)}, 0, 0};
    tesk::expressions::freeOperand(top);
}
