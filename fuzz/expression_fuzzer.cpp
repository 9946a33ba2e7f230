// An expression goes through both parsers, and each tree through every walker.
#include "harness.h"

#include "tesk/expressions_api.h"

#include <cmath>
#include <vector>

namespace tesk::fuzz {
namespace {

using namespace BRENIX::TESK::Tool::Evaluation;

/// A name's first letter says what it is: a length, an angle, unknown, or else a plain number.
int variableByName(const char* name, YsGenExQuantity* quantity, char* unit, int unitSize)
{
    // Only the length counts: a name of one letter is worth -1.5 and one of three 0.5, so both
    // signs occur and zero never does.
    quantity->value = YkStrlen(name) - 2.5;
    YkStrCpy(unit, name[0] == 'l' ? "in" : name[0] == 'a' ? "deg" : "", unitSize);
    // A "u" name fails with 1, though its value and unit are filled in by then.
    return name[0] == 'u';
}

int variableBySlot(const YsGenExOperand* slot, YsGenExQuantity* quantity, char* unit)
{
    // This callback is told no size for the unit, so 16 is assumed; the longest text written is
    // "deg".
    return variableByName(slot->value.text, quantity, unit, 16);
}

int typedVariable(const char* name, EvalValue* value, char* unit, int unitSize)
{
    YsGenExQuantity quantity{};
    const int result = variableByName(name, &quantity, unit, unitSize);
    switch (name[0]) {
    case 'v': *value = NsVector(1, 2, 0); break;
    case 'p': *value = NsPoint(1, 2, 0); break;
    case 's': *value = std::string(name); break;
    default: *value = quantity.value;
    }
    return result;
}

int unitByName(const char* name, double* factor, int /*reserved*/, std::uint8_t* unitClass)
{
    const bool isLength = YkStrSame(name, "in") || YkStrSame(name, "mm");
    if (!isLength && !YkStrSame(name, "deg")) return 1;
    *factor = YkStrSame(name, "in") ? 25.4 : 1;
    if (unitClass) *unitClass = isLength ? YkUnitClass::Length : YkUnitClass::Angle;
    return 0;
}

// Frees the tree that it is given, so the caller must not walk it again.
void walkAndFree(YsCnsGenOp* tree)
{
    if (!tree) return;
    for (const int variant : {0, 1}) {
        // Each variant starts from a fresh quantity, so that nothing the first one writes reaches
        // the second.
        YsGenExQuantity quantity{.scale = 1};
        YkGenExEvalRcrs(tree, variant, 0, &quantity);
        YkGenExPrint(variant, tree);

        double derivative = 0;
        // The derivative has to be finite only where the walker reports success with 0.
        require(YkGenDrvEvlRcrs(tree, variant, &derivative) != 0 || std::isfinite(derivative));
    }
    double scale = 1;
    EvalValue value;
    YkGenExEval(tree, &scale, &value);
    YkGenExFree(&tree);
}

} // namespace

void run(const std::string& input)
{
    YkCbVarGetVal(variableByName);
    YkDcmCbVarGetVal(variableBySlot);
    YkCbVarGetValObj(typedVariable);
    YkCbGetUnitConv(unitByName);

    const char* const text = input.c_str();
    int isConstant = 0;
    double result = 0;
    YkCharExprEval(text, "in", &isConstant, &result);
    // This holds after a failed evaluation too: the result must then still be finite, like the 0
    // it started with.
    require(std::isfinite(result));

    YsCnsGenOp* tree = nullptr;
    YkParseGeEx(text, &isConstant, &tree);
    walkAndFree(tree);
    YkParseGeExExtended(text, &tree);
    walkAndFree(tree);

    YkParseVarInquire(text);
    // Replacing x by itself must give the text back, so its length and a terminator are room
    // enough.
    std::vector<char> renamed(input.size() + 1);
    YkParseVarReplace("x", "x", text, renamed.data());
    require(YkStrSame(renamed.data(), text));
}

} // namespace tesk::fuzz
