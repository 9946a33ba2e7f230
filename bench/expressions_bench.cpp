/*
 * Evaluates one expression from its text and from a parsed tree, each beside muParser doing the
 * like. Both sides read the same three variables: ours through a callback that is set before the
 * loop, the peer through their addresses.
 */
#include "comparison.h"

#include "tesk/expressions_api.h"

#include <muParser.h>

#include <string_view>

namespace tesk::bench {
namespace {

// With the values below this is (120 + 90) / 3 - 4 * 12.75 = 19. The assertion keeps the length
// true to the row names.
constexpr char kExpression[] = "(width + 2*depth)/3 - sqrt(height)*12.75";
static_assert(std::string_view(kExpression).size() == 40);

double width = 120;
double depth = 45;
double height = 16;

// Tells the variables apart by first letter alone; a name with neither `w` nor `d` in front reads
// as `height`.
int readVariable(const char* name, YsGenExQuantity* quantity, char* /*unit*/, int /*unitSize*/)
{
    quantity->value = name[0] == 'w' ? width : name[0] == 'd' ? depth : height;
    return 0;
}

mu::Parser peerParser()
{
    mu::Parser parser;
    parser.DefineVar("width", &width);
    parser.DefineVar("depth", &depth);
    parser.DefineVar("height", &height);
    parser.SetExpr(kExpression);
    return parser;
}

void evaluateText(benchmark::State& state)
{
    YkCbVarGetVal(readVariable);
    for (auto _ : state) {
        int isConstant = 0;
        double result = 0;
        if (YkCharExprEval(kExpression, "", &isConstant, &result) != 0) state.SkipWithError("no value");
    }
}

void peerEvaluateText(benchmark::State& state)
{
    mu::Parser parser = peerParser();
    for (auto _ : state) {
        // Setting the text again discards the compiled form; without it `Eval` would parse only in
        // the first round.
        parser.SetExpr(kExpression);
        benchmark::DoNotOptimize(parser.Eval());
    }
}

void evaluateTree(benchmark::State& state)
{
    YkCbVarGetVal(readVariable);
    int isConstant = 0;
    YsCnsGenOp* tree = nullptr;
    YkParseGeEx(kExpression, &isConstant, &tree);
    for (auto _ : state) {
        YsGenExQuantity quantity{0, 0, 0, 0, 1};
        if (YkGenExEvalRcrs(tree, 0, 0, &quantity) != 0) state.SkipWithError("no value");
    }
    YkGenExFree(&tree);
}

void peerEvaluateCompiled(benchmark::State& state)
{
    const mu::Parser parser = peerParser();
    for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
}

const Comparison kRows[] = {
    {"`YkCharExprEval`, 40 characters", evaluateText, "muParser `SetExpr` and `Eval`", peerEvaluateText,
     0.03},
    {"`YkGenExEvalRcrs`, 40 characters", evaluateTree, "muParser `Eval`, compiled", peerEvaluateCompiled, 4},
};

} // namespace
} // namespace tesk::bench
