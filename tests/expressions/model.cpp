/*
 * Answers the library's questions about variables and units from two fixed tables, and turns trees
 * and values into text that tests can compare. The constructor of ModelTest installs the
 * callbacks, so the helpers need a live fixture. The typed value and the derivative start from the
 * tree of parsed(), which marks the slots of x and frees the tree with its owner, while valueOf()
 * gives the text straight to the library. The evaluating helpers preset their outputs, so that an
 * output the library left alone can be told from one it wrote.
 */
#include "model.h"

#include "support/installation.h"
#include "tesk/tools_api.h"

#include <cstring>
#include <map>

namespace tesk::test {
namespace {

using namespace BRENIX::TESK::Tool::Evaluation;

// The value counts in the variable's own unit, not in base units: depth is 2 in, which is 50.8 mm.
// An empty unit means a plain number.
struct Variable {
    double value;
    const char* unit = "";
};

// The size is relative to the unit of size 1 in the same class, so an inch is 25.4 because mm is
// 1.
struct Unit {
    double size;
    std::uint8_t unitClass;
};

const std::map<std::string, Variable, std::less<>> kVariables = {
    {"width", {100, "mm"}},
    {"depth", {2, "in"}},
    {"draft", {30, "deg"}},
    {"weight", {2, "kg"}},
    {"hole size", {8, "mm"}},
    {"count", {3}},
    {"x", {3}},
    {"half", {0.5}},
    {"zero", {0}},
    {"minus", {-3}},
};

const std::map<std::string, Unit, std::less<>> kUnits = {
    {"mm", {1, YkUnitClass::Length}},    {"cm", {10, YkUnitClass::Length}},
    {"in", {25.4, YkUnitClass::Length}}, {"yd", {914.4, YkUnitClass::Length}},
    {"deg", {1, YkUnitClass::Angle}},    {"kg", {1, YkUnitClass::Mass}},
    {"mm^2", {1, YkUnitClass::Area}},    {"dozen", {12, YkUnitClass::Plain}},
};

int readVariable(const char* name, YsGenExQuantity* quantity, char* unit, int unitSize)
{
    const auto found = kVariables.find(name);
    if (found == kVariables.end()) return 7;
    quantity->value = found->second.value;
    // The status of the copy becomes that of the read, so a unit that cannot be copied fails the
    // variable too.
    return YkStrCpy(unit, found->second.unit, unitSize);
}

int readSlot(const YsGenExOperand* slot, YsGenExQuantity* quantity, char* unit)
{
    // This callback is given no buffer size, so it is fixed here. The longest unit in kVariables
    // has three letters.
    return readVariable(slot->value.text, quantity, unit, 16);
}

// Adds a vector and a string to the plain variables. Those two leave the unit buffer as the caller
// passed it. The 7 of readVariable becomes 1 here.
int readTypedVariable(const char* name, EvalValue* value, char* unit, int unitSize)
{
    YsGenExQuantity quantity{};
    if (std::strcmp(name, "v") == 0)
        *value = NsVector(1, 2, 4);
    else if (std::strcmp(name, "label") == 0)
        *value = std::string("bolt");
    else if (readVariable(name, &quantity, unit, unitSize) == 0)
        *value = quantity.value;
    else
        return 1;
    return 0;
}

int readUnit(const char* name, double* factor, int /*reserved*/, std::uint8_t* unitClass)
{
    const auto found = kUnits.find(name);
    if (found == kUnits.end()) return 1;
    *factor = found->second.size;
    // The caller may pass null if it does not need the class.
    if (unitClass) *unitClass = found->second.unitClass;
    return 0;
}

// Keeps its own list of waiting nodes instead of recursing, so a sum of thousands of terms does
// not use up the stack. It looks at every slot of a node, in use or not.
void markX(YsCnsGenOp* root)
{
    for (std::vector<YsCnsGenOp*> waiting{root}; !waiting.empty();) {
        YsCnsGenOp* node = waiting.back();
        waiting.pop_back();
        for (YsGenExOperand& slot : node->opnd) {
            if (slot.kind == YkOperandKind::Node) waiting.push_back(slot.value.node);
            if (slot.kind == YkOperandKind::Variable && std::strcmp(slot.value.text, "x") == 0)
                slot.handle = kHandleOfX;
        }
    }
}

// The visitor picks the overload by the type that the value holds. Strings get quotes, so the text
// "3" differs from the number 3, and components go through the number overload.
struct Speller {
    std::string operator()(double number) const { return testing::PrintToString(number); }
    std::string operator()(const std::string& text) const { return '"' + text + '"'; }
    std::string operator()(const NsVector& vector) const { return "vector" + components(vector); }
    std::string operator()(const NsPoint& point) const { return "point" + components(point); }

    template <typename Triple>
    std::string components(const Triple& triple) const
    {
        return '(' + (*this)(triple.x()) + ", " + (*this)(triple.y()) + ", " + (*this)(triple.z()) + ')';
    }
};

} // namespace

ModelTest::ModelTest()
{
    startTools();
    YkCbVarGetVal(readVariable);
    YkDcmCbVarGetVal(readSlot);
    YkCbVarGetValObj(readTypedVariable);
    YkCbGetUnitConv(readUnit);
    // Drops the calls recorded so far, so that a test which compares the host's calls sees only
    // its own.
    takeHostCalls();
}

Tree parsed(const std::string& text)
{
    int isConstant = 0;
    YsCnsGenOp* tree = nullptr;
    // A failed parse is reported here and gives an empty Tree. The message shows 80 characters at
    // most, as some tests pass very long texts.
    EXPECT_EQ(YkParseGeEx(text.c_str(), &isConstant, &tree), 0) << text.substr(0, 80);
    if (tree) markX(tree);
    return Tree(tree);
}

double sizeOf(const std::string& unit)
{
    // An unknown unit throws std::out_of_range.
    return unit.empty() ? 1 : kUnits.at(unit).size;
}

std::optional<double> valueOf(const std::string& text, const std::string& unit)
{
    int isConstant = 0;
    // Neither a likely result nor the 0 that a failure must write, so the check below shows that
    // the library did write it.
    double result = -1;
    const int status = YkCharExprEval(text.c_str(), unit.c_str(), &isConstant, &result);
    if (status == 0) return result;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(result, 0);
    return std::nullopt;
}

std::optional<double> derivativeOf(const std::string& text)
{
    // Unlike valueOf(), a failure here must leave the output alone, and this value shows that it
    // did.
    constexpr double kUntouched = -77;
    double derivative = kUntouched;
    if (YkGenDrvEvlRcrs(parsed(text).get(), kHandleOfX, &derivative) == 0) return derivative;
    EXPECT_EQ(derivative, kUntouched);
    return std::nullopt;
}

std::string spelled(const EvalValue& value)
{
    return boost::apply_visitor(Speller(), value);
}

std::string typedValueOf(const std::string& text, double scale)
{
    // Some expressions succeed without writing a value, and then this text comes back, in quotes.
    // The scale is a copy, so what the library does to it stays in here.
    EvalValue value = std::string("untouched");
    return YkGenExEval(parsed(text).get(), &scale, &value) == 0 ? spelled(value) : "error";
}

std::string alert(int number)
{
    char text[256];
    return YkErr(YkToolsErrID(), number, text, sizeof text);
}

std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int index = 0; index < count; ++index) text += piece;
    return text;
}

} // namespace tesk::test
