#include "expressions/operators.h"
#include "expressions/tree.h"
#include "tesk/tools/text.h"
#include "tools/result.h"

using namespace tesk;
using namespace tesk::expressions;

namespace {

/// Its functions answer false, and stop, where a tree is too deep.
class Printer {
public:
    explicit Printer(bool isDump) : isDump_(isDump) {}

    bool print(const Node& node, int depth) const
    {
        if (depth >= kDeepestTree) return false;
        const auto headed = [&](const char* suffix, const Operand& slot) {
            printOperator(node.opTyp, suffix, depth);
            return print(slot, depth);
        };

        switch (node.opTyp == YkOp::Eval ? 1 : node.numOpnd) {
        case 1: return headed("", node.opnd[0]);
        case 2:
            if (isDump_) return headed("", node.opnd[0]) && print(node.opnd[1], depth);
            return print(node.opnd[0], depth) && headed("", node.opnd[1]);
        case 3:
            return headed("", node.opnd[0]) && headed("_then ", node.opnd[1]) &&
                   headed("_else ", node.opnd[2]);
        default: YkPrintf("Invalid Operation.\n"); return true;
        }
    }

private:
    bool print(const Operand& slot, int depth) const
    {
        if (slot.kind != YkOperandKind::Node || !slot.value.node) {
            printLeaf(slot, depth);
            return true;
        }
        if (!isDump_) YkPrintf("(");
        if (!print(*slot.value.node, depth + 1)) return false;
        if (!isDump_) YkPrintf(")");
        return true;
    }

    void printLeaf(const Operand& slot, int depth) const
    {
        if (slot.kind == YkOperandKind::Number) {
            startLine(depth);
            YkPrintf(isDump_ ? "%f " : "%.3f", slot.value.number);
        } else if (slot.kind == YkOperandKind::Variable) {
            startLine(depth);
            YkPrintf(isDump_ ? "%s " : "%s", slot.value.text);
        } else {
            YkPrintf(" Invalid_Primary ");
        }
    }

    void printOperator(std::uint32_t code, const char* suffix, int depth) const
    {
        startLine(depth);
        YkPrintf("%s%s", operatorOf(code).printedName, suffix);
    }

    void startLine(int depth) const
    {
        if (!isDump_) return;
        YkPrintf("\n[%d]", depth);
        for (int level = 0; level < depth; ++level) YkPrintf(" .");
        YkPrintf(" ");
    }

    bool isDump_;
};

} // namespace

int YkGenExPrint(int dump, const YsCnsGenOp* tree)
{
    if (!tree) return YkPrintf("Parse Tree Empty.\n");
    const bool isComplete = Printer(dump != 0).print(*tree, 0);
    return resultOf(YkPrintf("\n\n") == kOk && isComplete);
}
