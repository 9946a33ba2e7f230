/*
 * Checks the evaluator whose results may be numbers, strings, vectors or points. Most tests go
 * through typedValueOf(), which spells the result or gives "error", and then take the host's calls
 * to see what was reported. The scale that goes in with a tree is changed on the way, so one test
 * calls the evaluator directly to read it back. Tests that need other answers from the host
 * replace the callbacks of the fixture.
 */
#include "model.h"

#include "support/faults.h"
#include "tesk/tools_api.h"

#include <cstring>

namespace tesk::test {
namespace {

using namespace BRENIX::TESK::Tool::Evaluation;
using testing::ElementsAre;
using testing::IsEmpty;

using TypedExpression = ModelTest;

// Comparisons and conditions succeed without a value, which shows as "untouched", and even a
// missing variable in a condition goes unnoticed. sin and ! hand a string through unchanged.
// num2str writes seven digits and takes depth as 2, in its own unit, while a component of a point
// is converted, so 1.cm becomes 10.
TEST_F(TypedExpression, OperatorsAndFunctionsGiveTypedValues)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7-2*x/4+1", "6.5"},
        {"1/0", "inf"},
        {"label+\"s\"", "\"bolts\""},
        {"2*v+vector(1,1,1)", "vector(3, 5, 9)"},
        {"v*3-v/2", "vector(2.5, 5, 10)"},
        {"v/0", "vector(inf, inf, inf)"},
        {"point(x,sqrt(4),1.cm)", "point(3, 2, 10)"},
        {"sin(!label)", "\"bolt\""},
        {"1<2", "\"untouched\""},
        {"missing then 1", "\"untouched\""},
        {"1+5.mm", "1"},
        {"num2str(1/3)", "\"0.3333333\""},
        {"num2str(10000000)", "\"1e+07\""},
        {"num2str(depth)", "\"2\""},
        {"num2str(round(2.6))", "\"3\""},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(typedValueOf(text), value) << text;
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

// The scale starts at 10, and plain numbers leave it there. A variable with a unit replaces it by
// the size of that unit. Vectors and points set it to 1, since their components are already
// converted: in the last case 1 becomes 10, depth becomes 2 * 25.4 = 50.8, and 3 becomes 30.
TEST_F(TypedExpression, TheScaleFollowsVariablesAndComponents)
{
    const auto scaleAfter = [](const char* text) {
        double scale = 10;
        EvalValue value;
        EXPECT_EQ(YkGenExEval(parsed(text).get(), &scale, &value), 0);
        return scale;
    };
    EXPECT_EQ(scaleAfter("x+1"), 10);
    EXPECT_EQ(scaleAfter("depth*2"), 25.4);
    EXPECT_EQ(scaleAfter("vector(1,2,3)"), 1);
    EXPECT_EQ(scaleAfter("point(1,2,3)"), 1);
    EXPECT_EQ(typedValueOf("point(round(1.2),depth,3)", 10), "point(10, 50.8, 30)");
}

// The operator that holds the undefined variable adds no line of its own, but each operator above
// it adds "error": * and ^ give two in the third case. Functions such as sin add none. Components
// must be lengths or plain numbers here, so an angle or an area fails.
TEST_F(TypedExpression, AFailureGivesItsCauseAndALineForEachOperatorAbove)
{
    // The name looks like a format specifier, so it comes out intact only if the message is not
    // used as a format again.
    const std::string undefined = "The variable \"%n\" is not defined.";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"[%n]+1", {undefined}},
        {"sin([%n]+1)", {undefined}},
        {"(([%n]+1)*2)^3", {undefined, "error", "error"}},
        {"num2str(missing)", {"error"}},
        {"vector(1,draft,3)", {"error"}},
        {"point(1,2,width*width)", {"error"}},
        {"2*point(missing,2,3)", {"error", "error"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(typedValueOf(text), "error") << text;
        EXPECT_EQ(takeHostTexts(), lines) << text;
    }
    // The types do not fit these operators. A number may stand before a point but not after it.
    for (const char* text : {"label+1", "label-label", "1+v", "v-1", "1/v", "v*v", "v/v", "point(1,2,3)*2"}) {
        EXPECT_EQ(typedValueOf(text), "error") << text;
        EXPECT_THAT(takeHostCalls(), ElementsAre("EsPut(, 6, 5) " + alert(80))) << text;
    }

    YkErrDisable();
    EXPECT_EQ(typedValueOf("(missing+1)*2"), "error");
    EXPECT_THAT(takeHostCalls(), IsEmpty());
}

TEST_F(TypedExpression, TheLineForAnUndefinedVariableHoldsTheWholeName)
{
    // 1023 characters are the most that the parser takes, so the longer name below goes straight
    // to the error class.
    const std::string name = repeated("n", 1023);
    const std::string line = "The variable \"" + name + "\" is not defined.";
    EXPECT_EQ(typedValueOf("[" + name + "]"), "error");
    EXPECT_THAT(takeHostTexts(), ElementsAre(line));

    const std::string hostsName = repeated("h", 5000);
    EXPECT_EQ(ErrorUndefineVariable(hostsName).Message(),
              "The variable \"" + hostsName + "\" is not defined.");
}

TEST_F(TypedExpression, ACallbackMayThrowAnErrorOrFillTheUnitBuffer)
{
    YkCbVarGetValObj([](const char* name, EvalValue*, char* unit, int size) {
        // An error thrown by the host's callback must end as a status and an alert, just like one
        // of the evaluator's own.
        if (name[0] == 't') throw ErrorUndefineVariable("other");
        if (name[0] == 'u') throw ErrorUnmatchOperand();
        // Fills the buffer to its last byte and leaves no terminator. The other callback returns
        // the length of the unit it is given, and the 15 in the last check shows that the text
        // reached it terminated.
        std::memset(unit, 'u', size);
        return 0;
    });
    YkCbGetUnitConv([](const char* unit, double* factor, int, std::uint8_t*) {
        *factor = static_cast<double>(std::strlen(unit));
        return 0;
    });
    EXPECT_EQ(typedValueOf("t"), "error");
    EXPECT_EQ(typedValueOf("u"), "error");
    EXPECT_THAT(takeHostTexts(), ElementsAre("The variable \"other\" is not defined.", alert(80)));
    EXPECT_EQ(typedValueOf("a*0+2"), "2");
    EXPECT_EQ(typedValueOf("(a+1)*vector(1,0,0)"), "vector(15, 0, 0)");
}

TEST_F(TypedExpression, TimeAndDateAreLocal)
{
    std::tm local{};
    // Years count from 1900 and months from 0, so this is 3 February 2031. The -1 below lets
    // mktime work out whether daylight saving time applies.
    local.tm_year = 2031 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const FakeClock clock(std::mktime(&local));
    EXPECT_EQ(typedValueOf("date()+\" \"+time()"), "\"2031/02/03 14:05:09\"");

    // The year of this time does not fit the calendar fields, so the conversion to local time
    // fails and the evaluator must report an error.
    const FakeClock beyondTheCalendar(std::numeric_limits<std::time_t>::max());
    EXPECT_EQ(typedValueOf("time()"), "error");
}

TEST_F(TypedExpression, RunningOutOfMemoryReachesTheHostAsAnException)
{
    // 40 characters are too long for the buffer inside a std::string, so copying and joining the
    // pieces has to allocate. The tree is parsed before the sweep, so only the evaluation meets
    // the fault.
    const std::string piece = repeated("a", 40);
    const Tree tree = parsed('"' + piece + "\"+\"" + piece + '"');
    sweep<AllocationFault>([&](auto attempt) {
        double scale = 1;
        EvalValue value = 5.0;
        bool hasThrown = false;
        const bool hasStruck = attempt([&] {
            try {
                YkGenExEval(tree.get(), &scale, &value);
            } catch (const std::bad_alloc&) {
                hasThrown = true;
            }
        });
        EXPECT_EQ(hasThrown, hasStruck);
        // After an exception the value must still be the 5 it started with, not something half
        // written.
        EXPECT_EQ(spelled(value), hasStruck ? "5" : '"' + piece + piece + '"');
    });
}

// The class multiplies two vectors, although the same product in an expression is refused as a
// mismatch.
TEST_F(TypedExpression, VectorsMultiplyComponentByComponent)
{
    NsVector vector(1, 2, 3);
    EXPECT_EQ(spelled(vector *= NsVector(4, 5, 6)), "vector(4, 10, 18)");
}

} // namespace
} // namespace tesk::test
