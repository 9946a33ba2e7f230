// What all the walkers share: trees of any depth and of the host's making. And the printer.
#include "model.h"

#include "tesk/tools_api.h"

#include <pthread.h>

namespace tesk::test {
namespace {

using testing::ElementsAre;

using ExpressionTree = ModelTest;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kStackSize = 16 << 20; // their frames are many times larger
#else
constexpr std::size_t kStackSize = 1 << 20;
#endif

// Runs the work in a thread with a stack of known size, so that recursion without a limit crashes
// here instead of depending on the machine's settings. The work must be a plain function or a
// lambda without captures.
void onSmallStack(void (*work)())
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackSize);
    const auto run = [](void* argument) -> void* {
        // Takes 256 KiB off the stack before the work starts, which leaves about 768 KiB in a
        // plain build. It is volatile so that the compiler keeps the write.
        [[maybe_unused]] volatile char usedByTheHost[256 << 10];
        usedByTheHost[0] = 0;
        (*static_cast<void (**)()>(argument))();
        return nullptr;
    };
    pthread_t thread;
    // Passes the address of the function pointer, since a function pointer itself need not fit a
    // void*. The join below keeps that address valid for as long as the thread runs.
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::string nested(const char* opening, const std::string& core, const char* closing, int levels)
{
    return repeated(opening, levels) + core + repeated(closing, levels);
}

/// What the printer writes, and then its status.
std::string printed(const YsCnsGenOp* tree, int dump = 0)
{
    int status = -1;
    std::string text = printedBy([&] { status = YkGenExPrint(dump, tree); });
    // Without carriage returns the expected texts can use plain line ends. The status is the last
    // character, which walk() relies on.
    std::erase(text, '\r');
    return text + std::to_string(status);
}

/// `levels` nodes of operator `code`, each in slot `next` of the one above. All other operands are 1.
Tree chain(std::uint32_t code, std::uint32_t slots, int next, int levels)
{
    // The tree grows from the bottom up: three levels of Add in slot 1 give 1+(1+(1+1)). At least
    // one level is needed, because otherwise the top is still a number and there is no node to
    // return.
    const YsGenExOperand one{YkOperandKind::Number, {.number = 1}, 0, 0};
    YsGenExOperand top = one;
    for (int level = 0; level < levels; ++level) {
        YsCnsGenOp node{code, slots, {one, one, one}};
        node.opnd[next] = top;
        top.kind = YkOperandKind::Node;
        // Each node needs a copy on the heap, as the local one ends with its round and YkGenExFree
        // later frees the tree.
        YkMemDup(sizeof node, &node, reinterpret_cast<void**>(&top.value.node));
    }
    return Tree(top.value.node);
}

/// The statuses of the numeric and the typed evaluator, the derivative and the printer.
std::vector<int> walk(const Tree& tree)
{
    YsGenExQuantity quantity{0, 0, 0, 0, 1};
    double number = 1;
    EvalValue value;
    return {YkGenExEvalRcrs(tree.get(), 0, 0, &quantity), YkGenExEval(tree.get(), &number, &value),
            YkGenDrvEvlRcrs(tree.get(), 0, &number), printed(tree.get()).back() - '0'};
}

// The sum has 2000 terms x, so it is 6000 at x = 3 and its derivative is 2000. The 1000 minus
// signs cancel out because their number is even.
TEST_F(ExpressionTree, DeepAndLongExpressionsWorkOnASmallStack)
{
    onSmallStack([] {
        const std::string sum = 'x' + repeated("+x", 1999);
        for (const std::string& text : {sum, nested("(", sum, ")", 1000),
                                        nested("0+1*(", "x*2000", ")", 1000), nested("-(", sum, ")", 1000)}) {
            EXPECT_EQ(valueOf(text), 6000);
            EXPECT_EQ(typedValueOf(text), "6000");
            EXPECT_EQ(derivativeOf(text), 2000);
            EXPECT_EQ(printed(parsed(text).get()).back(), '0');
        }
        // Only the innermost value counts, as the condition is zero on all 1000 levels: abs of 3
        // remains.
        EXPECT_EQ(valueOf(nested("zero then 1 else (", nested("abs(", "x", ")", 100), ")", 1000)), 3);
    });
}

// Several of these texts, such as 1^1^1 and so on, would be valid if shorter, so it is the depth
// that fails. There must be one alert in all, not one for each level.
TEST_F(ExpressionTree, TextsNestedTooDeeplyFailToParse)
{
    onSmallStack([] {
        for (const char* opening : {"(", "-(", "1^", "1<", "1 then ", "1 then 1 else ", "1|1+1*1^("}) {
            EXPECT_EQ(valueOf(nested(opening, "1", "", 100'000)), std::nullopt) << opening;
            EXPECT_THAT(takeHostTexts(), ElementsAre(alert(47)));
        }
    });
}

TEST_F(ExpressionTree, TreesTooDeepToWalkFailAndAreFreed)
{
    onSmallStack([] {
        // This text does parse, for a long sum needs no nesting in the parser. It is the evaluator
        // that gives up, with alert 50.
        EXPECT_EQ(valueOf('1' + repeated("+1", 200'000)), std::nullopt);
        EXPECT_THAT(takeAlerts(), ElementsAre(50));

        // 3072 levels are the most that the four walkers accept, and one more fails in all of
        // them. Each tree is freed at the end of its statement, so freeing 100,000 levels must
        // also manage with the small stack.
        EXPECT_THAT(walk(chain(YkOp::Add, 2, 1, 3072)), ElementsAre(0, 0, 0, 0));
        EXPECT_THAT(walk(chain(YkOp::Add, 2, 1, 3073)), ElementsAre(1, 1, 1, 1));
        EXPECT_THAT(walk(chain(YkOp::Multiply, 2, 0, 100'000)), ElementsAre(1, 1, 1, 1));
        EXPECT_THAT(walk(chain(YkOp::Deg, 1, 0, 100'000)), ElementsAre(1, 1, 1, 1));
        EXPECT_THAT(walk(chain(YkOp::Num2Str, 1, 0, 100'000)), ElementsAre(1, 1, 1, 1));
        // The typed evaluator does not descend into an "if", so it succeeds at any depth.
        for (const int next : {0, 1})
            EXPECT_THAT(walk(chain(YkOp::If, 3, next, 100'000)), ElementsAre(1, 0, 1, 1));
    });
}

// The walkers differ on the same odd tree. An unknown operator code fails only the derivative,
// while an "if" with four operands fails the numeric evaluator too.
TEST_F(ExpressionTree, NodesThatTheParserNeverMakesAreHandled)
{
    EXPECT_THAT(walk(chain(1000, 2, 0, 1)), ElementsAre(0, 0, 1, 0));
    EXPECT_THAT(walk(chain(YkOp::If, 4, 0, 1)), ElementsAre(1, 0, 1, 0));

    const Tree tree = chain(YkOp::Add, 2, 0, 1);
    tree->opnd[0].kind = 4;
    EXPECT_THAT(walk(tree), ElementsAre(1, 0, 1, 0));
    // Slot 0 held a number, so no node is lost by overwriting it. The printer accepts the null
    // node, and the other three report a failure.
    tree->opnd[0] = {YkOperandKind::Node, {.node = nullptr}, 0, 0};
    tree->opnd[2].kind = YkOperandKind::Variable; // not in use, and so not freed
    EXPECT_THAT(walk(tree), ElementsAre(1, 1, 1, 0));

    YsCnsGenOp* none = nullptr;
    YkGenExFree(&none);
}

// Numbers get three decimals, and only a nested operation gets brackets. Units and strings have no
// printed form, so the placeholder words are part of the expected output.
TEST_F(ExpressionTree, PrintsOnOneLine)
{
    const std::pair<const char*, std::string> cases[] = {
        {"a+b*2", "a+(b*2.000)"},
        {"x", "EVALx"},
        {"-asin(exp(log(y)))", "-1.000*(arcSin(e^(log10y)))"},
        {"c then 1 else \"s\"", "ifcif_then 1.000if_else  Invalid_Primary "},
        {"5.mm", "5.000 Invalid_OpTyp  Invalid_Primary "},
        {"mod2([%n],ceiling(b))", "%nmod2( Invalid_OpTyp b)"},
        {"time()", "Invalid Operation.\n"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(printed(parsed(text).get()), line + "\n\n0");
    EXPECT_EQ(printed(nullptr), "Parse Tree Empty.\n0");
}

// The number in brackets is the level, repeated as dots: the + is on level 0, the "if" on 1 and
// the ! on 2. The last 0.000000 is the else part that the text lacks.
TEST_F(ExpressionTree, DumpsOneLineANode)
{
    EXPECT_EQ(printed(parsed("a+(c then !2)").get(), 1),
              "\n[0] +\n[0] a \n[1] . if\n[1] . c \n[1] . if_then \n[2] . . !\n[2] . . 2.000000 "
              "\n[1] . if_else \n[1] . 0.000000 \n\n0");
}

} // namespace
} // namespace tesk::test
