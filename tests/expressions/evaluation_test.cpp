/*
 * Runs expression texts through evaluation and differentiation and compares values, units, logged
 * messages and alerts with what is expected. Many checks use valueOf and derivativeOf, which give
 * no value on failure; others parse a tree and hand it a YsGenExQuantity, whose starting contents
 * can show in the result. The take functions empty the log, so that one case does not count for
 * the next. Tests replace callbacks and set globals without restoring them, and so rely on the
 * fixture for their starting state.
 */
#include "model.h"

#include "support/faults.h"
#include "tesk/tools_api.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

namespace tesk::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

using ExpressionValue = ModelTest;
using ExpressionDerivative = ModelTest;

constexpr double kPi = std::numbers::pi;

// `unit` belongs to the field that takes the result, and is empty where the field has none. The
// derivative tests use the same type with `value` as the expected derivative.
struct Case {
    const char* text;
    double value;
    const char* unit = "";
};

void expectValues(std::initializer_list<Case> cases)
{
    for (const Case& entry : cases)
        EXPECT_THAT(valueOf(entry.text, entry.unit), Optional(DoubleNear(entry.value, 1e-11)))
            << entry.text << " in " << entry.unit;
    // Checked once for the whole batch, so a case that logs an alert does not belong in it, even
    // if its value is right.
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

std::array<double, 5> fieldsOf(const YsGenExQuantity& quantity)
{
    return {quantity.value, quantity.length, quantity.angle, quantity.mass, quantity.scale};
}

TEST_F(ExpressionValue, FunctionsAndOperatorsOfPlainNumbers)
{
    // Some cases rest on a tolerance: -1e-13 has the root 0, 2.0000000000001 equals 2, and 1e-13
    // counts as false. In dec(1250,-2.9) the places are cut to -2, and 12.5 hundreds round up to
    // 1300; places rounded to -3 would give 1000. The 1/0 in the branch not taken must stay
    // unevaluated, or its alert would show.
    expectValues({
        {"7-2*3/4", 5.5},
        {"sin(30)", 0.5},
        {"cos(60)", 0.5},
        {"tan(135)", -1},
        {"sec(60)", 2},
        {"csc(30)", 2},
        {"cot(30)^2", 3},
        {"sinh(ln(2))", 0.75},
        {"cosh(ln(2))", 1.25},
        {"tanh(ln(2))", 0.6},
        {"exp(1)", std::numbers::e},
        {"asin(1)", 90},
        {"acos(half)", 60},
        {"atan(-1)", -45},
        {"atan2(1,-1)", 135},
        {"sin(asin(half))", 0.5},
        {"sqrt(-1e-13)", 0},
        {"abs(minus)", 3},
        {"floor(-2.5)", -3},
        {"ceiling(-2.5)", -2},
        {"round(2.5)", 3},
        {"dec(1250,-2.9)", 1300},
        {"min(x,2)", 2},
        {"max(x,2)", 3},
        {"deg(1)", 180 / kPi},
        {"deg(draft)", 30},
        {"rad(180)", kPi},
        {"0^2", 0},
        {"minus^0", 1},
        {"minus^-3", -1.0 / 27},
        {"(-2)^(0.6/0.1)", 64},
        {"2=2.0000000000001", 1},
        {"2=2.001", 0},
        {"2<2", 0},
        {"!1e-13", 1},
        {"x&zero", 0},
        {"x|zero", 1},
        {"zero|1e-13", 0},
        {"minus then 1 else 1/0", 1},
        {"time()", 0},
        {"num2str(5)", 0},
    });
}

TEST_F(ExpressionValue, TheHostCanAskForRadians)
{
    YgCdValIsRad = 1;
    expectValues({{"sin(1)", std::sin(1.0)}, {"rad(2)", 2}});
    // The double nearest to half of pi has a finite tangent, so the failure comes from recognizing
    // the angle as a pole, not from an infinite result.
    EXPECT_EQ(valueOf("tan(1.5707963267948966)"), std::nullopt);
}

TEST_F(ExpressionValue, PlainNumbersTakeTheUnitOfTheField)
{
    // A plain number beside a length takes the field's unit: in mm, (depth+1)*2 is (50.8 + 1) * 2
    // = 103.6. This holds in conditions too: for a field in cm, 6<depth compares 60 mm with 50.8
    // mm and is false, so width comes out as 10. Rounding also works in the field's unit, where
    // 100 mm are 3.94 in and become 4.
    expectValues({
        {"5", 5, "in"},
        {"2*3", 6, "in"},
        {"2^3", 8, "in"},
        {"width", 10, "cm"},
        {"depth", 50.8},
        {"1-depth", -1, "in"},
        {"depth*2+(1+2)", 7, "in"},
        {"depth*2+2*3", 10, "in"},
        {"width-depth", 49.2, "mm"},
        {"width/depth", 100 / 50.8, "in"},
        {"(depth+1)*2", 103.6, "mm"},
        {"width^2/depth", 1e4 / 50.8, "mm"},
        {"width*depth", 5080, "mm^2"},
        {"2.dozen", 24},
        {"depth.mm", 2, "in"},
        {"(1+1).in", 2, "in"},
        {"round(width)", 4, "in"},
        {"dec(width,1)", 3.9, "in"},
        {"min(width,depth)", 2, "in"},
        {"(depth<3) then 7", 7, "in"},
        {"(6<depth) then 7 else width", 10, "cm"},
        {"(depth=2) then 7", 7, "in"},
        {"width>depth", 1},
        {"2.mm=weight", 0},
        {"5", 5, "unheard of"},
    });
}

TEST_F(ExpressionValue, AFunctionThatFailsIsNamedWithTheReason)
{
    // `message` is the number handed to YkMsg for the reason. Poles are found beyond the first
    // turn as well: 2070 degrees are 11 half turns and 90 degrees. ln(1e-12) and 1/1e-12 fail
    // because so small a number counts as zero.
    const struct {
        const char* text;
        std::string name;
        int message;
    } cases[] = {
        {"tan(90)", "tan", 186},
        {"tan(2070)", "tan", 186},
        {"sec(-270)", "sec", 186},
        {"csc(180)", "csc", 186},
        {"cot(0)", "cot", 190},
        {"asin(1.1)", "asin", 187},
        {"acos(-2)", "acos", 187},
        {"log(0)", "log", 188},
        {"ln(1e-12)", "ln", 188},
        {"sqrt(-1)", "sqrt", 189},
        {"1/1e-12", "/", 191},
        {"mod2(1,0)", "mod2", 191},
        {"0^0", "^", 191},
        {"0^-1", "^", 191},
        {"floor(weight)", "floor", 219},
        {"1 then 1/0 else 2", "/", 191},
    };
    for (const auto& failure : cases) {
        EXPECT_EQ(valueOf(failure.text, "mm"), std::nullopt) << failure.text;
        const std::string line =
            "Cannot evaluate \"" + failure.name + "\". " + YkMsg(YkToolsMsgID(), failure.message);
        // One failure logs a single line between an enter and a leave. Only the end of that line
        // is compared, whatever the host puts before it.
        EXPECT_THAT(takeHostCalls(),
                    ElementsAre("EsEnter(, 0, 0)", testing::EndsWith(line), "EsLeave(, 0, 0)"));
    }
}

TEST_F(ExpressionValue, EnclosingFunctionsAreNamedWithoutAReason)
{
    EXPECT_EQ(valueOf("sqrt(1+max(2,sin(missing)))"), std::nullopt);
    // The inner function comes first. max stands between the two but is not named.
    EXPECT_THAT(takeHostTexts(), ElementsAre("Cannot evaluate \"sin\". ", "Cannot evaluate \"sqrt\". "));
}

TEST_F(ExpressionValue, OtherFailuresLogTheirAlerts)
{
    // Alerts are listed in the order they are logged: abs(width+weight) gets 83 from the sum and
    // then 70 from the function around it. An empty list means a failure without an alert, as for
    // an unknown variable. exp(1000) is beyond a double, whose largest value is near exp(709).
    const struct {
        const char* text;
        std::vector<int> alerts;
    } cases[] = {
        {"width+weight", {83}},
        {"1+weight", {83}},
        {"weight-1", {83}},
        {"width<weight", {83}},
        {"1>weight", {83}},
        {"weight.mm", {83}},
        {"1 then weight", {83}},
        {"abs(width+weight)", {83, 70}},
        {"\"a\"", {50}},
        {"vector(1,2,3)", {50}},
        {"5.ft", {50}},
        {"exp(1000)", {50}},
        {"1e999-1e999", {50}},
        {"missing", {}},
        {"zero then 1 else missing", {}},
        {"dec(weight,1)", {}},
        {"1+", {}},
    };
    for (const auto& failure : cases) {
        EXPECT_EQ(valueOf(failure.text, "mm"), std::nullopt) << failure.text;
        EXPECT_EQ(takeAlerts(), failure.alerts) << failure.text;
    }
}

TEST_F(ExpressionValue, AConditionThatFailsKeepsTheValueItWasGiven)
{
    expectValues({
        {"(missing > 0) then 1 else 2", 2, "mm"},
        {"(missing > 0) then 1", 0, "mm"},
        {"(1 + (missing > 0)) then 1 else 2", 2},
        {"!(missing > 0) then 1 else 2", 2},
    });

    // What the condition logged stays in the log.
    EXPECT_EQ(valueOf("1/0 then 1 else 2", "mm"), 2);
    const std::string line = "Cannot evaluate \"/\". " + std::string(YkMsg(YkToolsMsgID(), 191));
    EXPECT_THAT(takeHostCalls(), ElementsAre("EsEnter(, 0, 0)", testing::EndsWith(line), "EsLeave(, 0, 0)"));

    // Given by the tree's caller, the value decides; but a variable unknown by name is 0 whatever was given.
    const Tree tree = parsed("(missing > 0) then 1 else 2");
    const Tree lone = parsed("missing then 1 else 2");
    for (const double given : {0.0, 9.0}) {
        // With 9 given, the failed comparison leaves the 9 in place, which counts as true and
        // leads to 1; with 0 the result is 2.
        YsGenExQuantity quantity{given, 1, 0, 0, 10};
        EXPECT_EQ(YkGenExEvalRcrs(tree.get(), 0, 0, &quantity), 0);
        EXPECT_THAT(fieldsOf(quantity), ElementsAre(given == 0 ? 2 : 1, 1, 0, 0, 10)) << given;
        quantity = {given, 1, 0, 0, 10};
        EXPECT_EQ(YkGenExEvalRcrs(lone.get(), 0, 0, &quantity), 0);
        EXPECT_THAT(fieldsOf(quantity), ElementsAre(2, 1, 0, 0, 10)) << given;
    }
}

/// An angle whose quotient by pi, in double, is `halfTurns` exactly.
double angleOfHalfTurns(double halfTurns)
{
    // The product is rounded, so the quotient can miss `halfTurns` slightly. The loop moves the
    // angle one double at a time, at most 8 times, and the check after it fails the test if that
    // was not enough.
    double angle = halfTurns * kPi;
    for (int step = 0; step < 8 && angle / kPi != halfTurns; ++step)
        angle = std::nextafter(angle, angle / kPi < halfTurns ? HUGE_VAL : -HUGE_VAL);
    EXPECT_EQ(angle / kPi, halfTurns);
    return angle;
}

std::string textOfCall(const char* function, double argument)
{
    // 17 significant digits give back the same double when read, which matters here because the
    // neighbouring double may no longer be the wanted angle.
    char text[64];
    std::snprintf(text, sizeof text, "%s(%.17g)", function, argument);
    return text;
}

TEST_F(ExpressionValue, AnAngleTooFarToCountIsNoPole)
{
    // Volatile, so that the compiler does not work these out with functions other than the library's.
    volatile double far = 1e20;
    volatile double ninety = 90;
    const double degree = kPi / 180;
    const Case cases[] = {
        {"tan(1e20)", std::tan(far * degree)},
        {"sec(-1e20)", 1 / std::cos(-far * degree)},
        {"cot(1e20)", 1 / std::tan(far * degree)},
        {"csc(exp(90))", 1 / std::sin(std::exp(ninety) * degree)},
    };
    for (const Case& entry : cases)
        EXPECT_THAT(valueOf(entry.text), Optional(DoubleNear(entry.value, std::abs(entry.value) * 1e-12)))
            << entry.text;
    EXPECT_THAT(takeAlerts(), IsEmpty());

    // Up to a count of half turns that 32 bits hold, a whole one is a pole.
    YgCdValIsRad = 1;
    // Doubles hold these limits and their neighbours exactly. 2147483647 and -2147483648 half
    // turns are poles, while one more on either side is past the count and gives an ordinary
    // cosecant.
    const double counted = std::numeric_limits<std::int32_t>::max();
    const double least = std::numeric_limits<std::int32_t>::min();
    for (const double halfTurns : {counted, least}) {
        EXPECT_EQ(valueOf(textOfCall("csc", angleOfHalfTurns(halfTurns))), std::nullopt) << halfTurns;
        EXPECT_THAT(takeAlerts(), ElementsAre(70)) << halfTurns;
    }
    for (const double halfTurns : {counted + 1, least - 1}) {
        const double angle = angleOfHalfTurns(halfTurns);
        EXPECT_THAT(valueOf(textOfCall("csc", angle)), Optional(1 / std::sin(angle))) << halfTurns;
    }
}

TEST_F(ExpressionValue, AResultMustHaveWholeDimensionsThatFitTheField)
{
    for (const auto& [text, unit] : {std::pair{"width", "deg"}, {"sqrt(width)", ""}}) {
        EXPECT_EQ(valueOf(text, unit), std::nullopt);
        EXPECT_THAT(takeHostTexts(), ElementsAre(YkMsg(YkToolsMsgID(), 219)));
        EXPECT_THAT(takeAlerts(), ElementsAre(0));
    }
    // In double, 0.6/0.1 is just below 6, so the resulting exponent of the length is whole only
    // within a tolerance.
    expectValues({{"(1.mm)^(0.6/0.1)", 1}});
}

TEST_F(ExpressionValue, AnEmptyTextIsTheConstantZero)
{
    // Both variables start with the opposite of what is expected, so that a call which stored
    // nothing would show.
    int isConstant = 0;
    double result = 1;
    EXPECT_EQ(YkCharExprEval(nullptr, nullptr, &isConstant, &result), 0);
    EXPECT_EQ(isConstant, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(YkCharExprEval("x", "", &isConstant, &result), 0);
    EXPECT_EQ(isConstant, 0);
    EXPECT_EQ(valueOf("", "mm"), 0);
}

TEST_F(ExpressionValue, ATreeGivesItsDimensionsAndScaleWithoutAllocating)
{
    const auto evaluated = [](const char* text, int status = 0) {
        const Tree tree = parsed(text);
        // These starting values come back untouched from date(), which succeeds, and from
        // 1+missing, which fails.
        YsGenExQuantity quantity{9, 1, 0, 0, 10};
        const AllocationFault counter(FaultPlan::kNone);
        EXPECT_EQ(YkGenExEvalRcrs(tree.get(), 0, 0, &quantity), status);
        EXPECT_EQ(counter.allocations(), 0);
        return fieldsOf(quantity);
    };
    EXPECT_THAT(evaluated("depth"), ElementsAre(2, 1, 0, 0, 25.4));
    EXPECT_THAT(evaluated("weight"), ElementsAre(2, 0, 0, 1, 10));
    EXPECT_THAT(evaluated("weight*draft/width^2"), ElementsAre(0.006, -2, 1, 1, 1));
    EXPECT_THAT(evaluated("mod2(width,30.mm)"), ElementsAre(10, 0, 0, 0, 10));
    EXPECT_THAT(evaluated("atan(0)"), ElementsAre(0, 0, 1, 0, 57.29577951308232));
    EXPECT_THAT(evaluated("date()"), ElementsAre(9, 1, 0, 0, 10));
    EXPECT_THAT(evaluated("1+missing", 1), ElementsAre(9, 1, 0, 0, 10));

    YsGenExQuantity quantity{};
    EXPECT_EQ(YkGenExEvalRcrs(nullptr, 0, 0, &quantity), 1);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(ExpressionValue, AUnitClassGivesTheExponents)
{
    const double exponents[][3] = {{0, 0, 0},  {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                   {-3, 0, 1}, {2, 0, 0}, {3, 0, 0}, {2, 0, 1}, {0, 0, 0}};
    std::uint8_t unitClass = 0;
    for (const auto& expected : exponents) {
        // The value 4 and the scale 8 must survive, while the exponents 5, 6 and 7 must be
        // replaced, by zeros as well.
        YsGenExQuantity quantity{4, 5, 6, 7, 8};
        EXPECT_EQ(YkGenExEvalUnit(unitClass++, &quantity), 0);
        EXPECT_THAT(fieldsOf(quantity), ElementsAre(4, expected[0], expected[1], expected[2], 8));
    }
}

TEST_F(ExpressionValue, VariablesCanComeBySlot)
{
    YkDcmCbVarGetVal([](const YsGenExOperand* slot, YsGenExQuantity* quantity, char* unit) {
        quantity->value = slot->index;
        std::strcpy(unit, "cm");
        return slot->index < 0 ? 5 : 0;
    });
    const Tree tree = parsed("2*a");
    YsGenExQuantity quantity{0, 0, 0, 0, 1};
    EXPECT_EQ(YkGenExEvalRcrs(tree.get(), 1, 0, &quantity), 1);
    // Before this, the index is negative, so the callback answers 5 and the evaluation fails. With
    // 4 it gives 4 cm, which are 40 mm, and twice that is 80.
    tree->opnd[1].index = 4;
    EXPECT_EQ(YkGenExEvalRcrs(tree.get(), 1, 0, &quantity), 0);
    EXPECT_THAT(fieldsOf(quantity), ElementsAre(80, 1, 0, 0, 1));

    // A condition does not look at the answer: what the callback stored counts.
    const Tree conditional = parsed("a then 1 else 2");
    EXPECT_EQ(YkGenExEvalRcrs(conditional.get(), 1, 0, &quantity), 0);
    EXPECT_EQ(quantity.value, 1);
}

TEST_F(ExpressionValue, AUnitNameIsTerminatedAndAFactorCountsWhateverTheAnswer)
{
    YkCbVarGetVal([](const char*, YsGenExQuantity* quantity, char* unit, int size) {
        quantity->value = 2;
        // Fills the buffer to its last byte without a NUL. The converter below answers with the
        // length of the name as the factor, so the result 30 = 2 * 15 shows that the name was
        // ended after 15 characters. For "mil" it is 5 * 3 = 15.
        std::memset(unit, 'u', size);
        return 0;
    });
    YkCbGetUnitConv([](const char* unit, double* factor, int, std::uint8_t*) {
        *factor = static_cast<double>(std::strlen(unit));
        return 1;
    });
    expectValues({{"a", 30}, {"5.mil", 15}});
}

TEST_F(ExpressionValue, WhatNeedsAMissingCallbackFails)
{
    // Registering a null callback is refused with 1 and keeps the earlier one, as the value of
    // width then shows. To be without callbacks, the test has to clear the global pointers itself.
    const std::array statuses{YkCbVarGetVal(nullptr), YkDcmCbVarGetVal(nullptr), YkCbGetUnitConv(nullptr),
                              YkCbVarGetValObj(nullptr)};
    EXPECT_THAT(statuses, testing::Each(1));
    EXPECT_EQ(valueOf("width"), 100);

    YgfGetUnitConv = nullptr;
    EXPECT_EQ(valueOf("x"), 3);
    EXPECT_EQ(valueOf("1", "mm"), std::nullopt);
    EXPECT_EQ(valueOf("1.mm"), std::nullopt);
    // A condition forgives an unknown variable, but not a missing callback.
    EXPECT_EQ(valueOf("width then 1"), std::nullopt);
    EXPECT_EQ(typedValueOf("width"), "error");

    YgfVarGetVal = nullptr;
    YgfDcmVarGetVal = nullptr;
    YgfVarGetValObj = nullptr;
    EXPECT_EQ(valueOf("x then 1"), std::nullopt);
    EXPECT_EQ(derivativeOf("x*x"), std::nullopt);
    EXPECT_EQ(derivativeOf("x then x"), std::nullopt);
    EXPECT_EQ(typedValueOf("x"), "error");
}

TEST_F(ExpressionValue, ACallbackMayEvaluateAnotherExpression)
{
    // The converter runs while the outer min is still gathering its arguments, which the inner max
    // must not disturb. The factor is 5 * 2 = 10, so the sum is 10 + 30 + 4 = 44.
    YkCbGetUnitConv([](const char*, double* factor, int, std::uint8_t*) {
        *factor = valueOf("max(2,5)*2").value();
        return 0;
    });
    EXPECT_EQ(valueOf("min(1.ten,20)+3.ten+4"), 44);
}

TEST_F(ExpressionValue, ThreadsEvaluateIndependently)
{
    // Destroying the vector joins the threads, so their checks are done before the test ends.
    std::vector<std::jthread> threads;
    for (int number = 0; number < 4; ++number)
        threads.emplace_back([number] {
            // 1 cm is less than width's 100 mm, and the root gives back `number`, so the threads
            // expect 100 to 103 and a mix-up between them would show.
            const std::string text = "max(width, 1.cm) + sqrt(" + std::to_string(number * number) + ")";
            for (int round = 0; round < 500; ++round) ASSERT_EQ(valueOf(text, "mm"), 100 + number);
        });
}

TEST_F(ExpressionDerivative, AgreesWithADifferenceQuotient)
{
    const auto valueAt = [](const char* text, const char* place) {
        char moved[256];
        YkParseVarReplace("x", place, text, moved);
        return valueOf(moved).value();
    };
    for (const char* text : {"x",
                             "half",
                             "5",
                             "x*x-x+2",
                             "half/x/(1+x)",
                             "-(x^2)",
                             "2^x",
                             "x^x",
                             "sin(x*x)",
                             "cos(x*9)",
                             "tan(x*9)",
                             "log(x*2)",
                             "ln(x*2)",
                             "exp(x/2)",
                             "sqrt(x*2)",
                             "abs(1-x*x)",
                             "deg(x)",
                             "rad(x)",
                             "floor(x/2)",
                             "round(x/4)*x",
                             "x then x*2 else 1/0",
                             "zero then x",
                             "missing then 1 else x",
                             "(missing > 0) then 1 else x",
                             "1/0 then 1 else x*x"}) {
        // The slope is measured across 3, the model's value of x. The texts keep clear of jumps
        // there: floor(x/2) stands at 1.5 and round(x/4) at 0.75, so both count as constants, and
        // round(x/4)*x has the slope 1.
        const double quotient = (valueAt(text, "3.000001") - valueAt(text, "2.999999")) / 2e-6;
        EXPECT_THAT(derivativeOf(text), Optional(DoubleNear(quotient, 1e-6))) << text;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
/// Sets the x87 unit of the calling thread to round to 64 bits, as hosts built with MinGW have it.
class ExtendedX87Precision {
public:
    ExtendedX87Precision()
    {
        // The whole control word is saved and only precision bits are added, so the rounding mode
        // and the exception masks stay as they are. The setting belongs to the thread, so the
        // object has to be destroyed on the thread that made it.
        asm volatile("fnstcw %0" : "=m"(saved_));
        const std::uint16_t extended = saved_ | kPrecisionBits;
        asm volatile("fldcw %0" : : "m"(extended));
    }
    ~ExtendedX87Precision() { asm volatile("fldcw %0" : : "m"(saved_)); }

private:
    static constexpr std::uint16_t kPrecisionBits = 0x300;
    std::uint16_t saved_ = 0;
};

/// The SSE instruction, which rounds once.
double roundedOnce(double x)
{
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
}

/// Numbers a little above even powers of 2 (and above the tolerance of sqrt), whose root the x87 unit rounds
/// to 64 bits and then to a wrong double: those where that differs from the root rounded once.
std::vector<double> rootsThatRoundTwice()
{
    const ExtendedX87Precision extended;
    std::vector<double> found;
    // The root of 1 + n * epsilon lies just below 1 + n/2 * epsilon, for odd n halfway between two
    // doubles. With n = 3, 64 bits make it exactly 1.5 epsilon above 1, and the tie then goes to
    // the even neighbour at 2 epsilon; rounding once gives 1 epsilon. An even power scales this
    // without changing it.
    for (int power = -36; power <= 40; power += 2)
        for (int ulps = 1; ulps <= 64; ++ulps) {
            const double x = std::ldexp(1 + ulps * std::numeric_limits<double>::epsilon(), power);
            volatile long double wide = x;
            if (static_cast<double>(std::sqrt(wide)) != roundedOnce(x)) found.push_back(x);
        }
    return found;
}
#endif

TEST_F(ExpressionDerivative, RoundsASquareRootOnceWhateverTheHostsX87Precision)
{
#if defined(__GNUC__) && defined(__x86_64__)
    const std::vector<double> numbers = rootsThatRoundTwice();
    if (numbers.size() < 100) GTEST_SKIP() << "long double rounds no root twice here";

    // Needed again, because the object in rootsThatRoundTwice restored the old setting when that
    // function returned.
    const ExtendedX87Precision extended;
    for (const double number : numbers) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", number);
        // x is 3, so the sum is the number itself, with the slope 1. This check makes sure that it
        // arrives unrounded before its root is judged.
        ASSERT_EQ(valueOf(std::string("x-3+") + text), number) << text;
        EXPECT_EQ(valueOf(std::string("sqrt(x-3+") + text + ")"), roundedOnce(number)) << text;
        EXPECT_EQ(derivativeOf(std::string("sqrt(x-3+") + text + ")"), 1 / (2 * roundedOnce(number))) << text;
    }
#else
    GTEST_SKIP() << "the x87 control word is set with GCC's assembler on x86-64";
#endif
}

TEST_F(ExpressionDerivative, KeepsItsOwnViewOfAnglesAndUnits)
{
    // Derivatives take angles in degrees all the same: sin(x-3) has the slope pi/180. The inverse
    // functions give theirs in radians, asin(x/5) being 0.2 / 0.8 = 0.25. x*depth gives 2, the
    // value of depth in its own unit and not 50.8, and an unknown variable counts as a constant.
    YgCdValIsRad = 1;
    const Case cases[] = {
        {"sin(x-3)", kPi / 180}, {"cos(x*30)", -kPi / 6}, {"asin(x/5)", 0.25}, {"acos(x/5)", -0.25},
        {"atan(x)", 0.1},        {"x*depth", 2},          {"x*round(2.6)", 3}, {"x+missing", 1},
    };
    for (const Case& entry : cases)
        EXPECT_THAT(derivativeOf(entry.text), Optional(DoubleNear(entry.value, 1e-15))) << entry.text;
}

TEST_F(ExpressionDerivative, FailsSilentlyWhereThereIsNone)
{
    // Some of these have no finite slope at 3, such as tan at 90 degrees or asin(x/3) at 1. Others
    // use something that is not differentiated at all: sec, ceiling and max fail even where their
    // slope exists.
    for (const char* text :
         {"x/zero",     "minus^2",   "tan(x*30)", "asin(x/3)",     "acos(x)",       "ln(zero)",   "log(zero)",
          "sqrt(zero)", "abs(zero)", "sec(x)",    "ceiling(x)",    "floor(sec(x))", "max(x,1)",   "x.mm",
          "x<1",        "\"x\"",     "time()",    "vector(x,x,x)", "x*ln(minus)",   "exp(x*1000)"})
        EXPECT_EQ(derivativeOf(text), std::nullopt) << text;
    EXPECT_THAT(takeHostCalls(), IsEmpty());

    double derivative = 0;
    EXPECT_EQ(YkGenDrvEvlRcrs(nullptr, 0, &derivative), 1);
}

TEST_F(ExpressionDerivative, TakesWhatTheCallbackStoredWhateverItAnswers)
{
    YkDcmCbVarGetVal([](const YsGenExOperand* slot, YsGenExQuantity* quantity, char*) {
        // Stores a value for x alone. The other variables then count as 0, so (x+missing)^2 has
        // the slope 2 * (3 + 0) = 6.
        if (std::strcmp(slot->value.text, "x") == 0) quantity->value = 3;
        return 1;
    });
    const double degree = kPi / 180;
    const Case cases[] = {
        {"x*x", 6},
        {"x^2", 6},
        {"x/(x+1)", 1.0 / 16},
        {"sin(x*x)", std::cos(9 * degree) * degree * 6},
        {"sqrt(x*x*x)", 1.5 * std::sqrt(3.0)},
        {"x then x*2 else 1", 2},
        {"x*missing", 0},
        {"(x+missing)^2", 6},
    };
    for (const Case& entry : cases)
        EXPECT_THAT(derivativeOf(entry.text), Optional(DoubleNear(entry.value, 1e-14))) << entry.text;
}

} // namespace
} // namespace tesk::test
