/*
 * Checks the trees that the parser builds, the alerts it raises, and the functions that rename and
 * list the names in a text. Trees are compared as prefix text: expectShapes() takes texts that
 * must parse, extendedShapeOf() uses the extended entry point, and expectFailure() takes texts
 * that must fail. The fake host collects calls until a test takes them, so alerts that one check
 * leaves behind would show up in the next comparison.
 */
#include "model.h"

#include "support/code_page.h"
#include "support/faults.h"
#include "tesk/tools_api.h"

#include <clocale>
#include <cmath>
#include <map>
#include <span>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ExpressionParser = ModelTest;
using ExpressionNames = ModelTest;

/// A tree in prefix form, such as "(+ a (* b 2))". A function appears as its code.
std::string shapeOf(const YsCnsGenOp& node)
{
    // A code that is not listed appears as its number, so sin(a) gives "(6 a)".
    static const std::map<std::uint32_t, std::string> kSigns = {
        {1, "eval"}, {2, "+"},  {3, "-"},  {4, "*"},  {5, "/"},  {22, "^"}, {24, "if"},
        {25, "<"},   {26, ">"}, {27, "="}, {28, "!"}, {29, "&"}, {30, "|"}, {42, "."},
    };
    std::string shape =
        '(' + (kSigns.contains(node.opTyp) ? kSigns.at(node.opTyp) : std::to_string(node.opTyp));
    // Only the slots in use are shown. An "if" without an else part still shows three, because the
    // parser fills the last one with 0.
    for (const YsGenExOperand& slot : std::span(node.opnd, node.numOpnd)) {
        shape += ' ';
        // The kinds are a node, a variable, a number, a string in single quotes and a unit in
        // angle brackets. Any other kind leaves just the space, which makes the comparison fail.
        if (slot.kind == 1) shape += shapeOf(*slot.value.node);
        if (slot.kind == 2) shape += slot.value.text;
        if (slot.kind == 6) shape += testing::PrintToString(slot.value.number);
        if (slot.kind == 7) shape += '\'' + std::string(slot.value.text) + '\'';
        if (slot.kind == 8) shape += '<' + std::string(slot.value.text) + '>';
    }
    return shape + ')';
}

void expectShapes(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [text, shape] : cases)
        if (const Tree tree = parsed(text)) {
            // Without a tree there is nothing to compare, and parsed() has already reported the
            // failure.
            EXPECT_EQ(shapeOf(*tree), shape) << text;
        }
}

std::string extendedShapeOf(const std::string& text)
{
    YsCnsGenOp* root = nullptr;
    const int status = YkParseGeExExtended(text.c_str(), &root);
    // Takes the tree before the status is looked at, so one left by a failed parse is freed as
    // well.
    const Tree tree(root);
    return status == 0 ? shapeOf(*tree) : "error";
}

/// Expects `text` to fail with these alerts. @return the shape of the tree that it leaves, if any.
std::string expectFailure(const std::string& text, const std::vector<int>& alerts)
{
    // Both outputs start with wrong values, so the checks hold only if a failing parse writes them
    // too.
    int isConstant = 1;
    YsCnsGenOp stale{};
    YsCnsGenOp* root = &stale;
    EXPECT_EQ(YkParseGeEx(text.c_str(), &isConstant, &root), 1) << text;
    EXPECT_EQ(isConstant, 0) << text;

    std::vector<std::string> calls;
    // The order and the number of calls count. An empty list means that the host must not have
    // been called at all.
    for (const int number : alerts) calls.push_back("EsPut(, 6, 5) " + alert(number));
    EXPECT_EQ(takeHostCalls(), calls) << text;
    const Tree tree(root);
    return tree ? shapeOf(*tree) : "";
}

// Some groupings differ from common usage. A sign binds before a power, so -x^2 squares -x. "then"
// binds before a comparison, so in "x > 0 then 1 else 2" the condition is just 0 unless brackets
// enclose x > 0. Powers group from the right, and a unit applies to the whole power before it.
// Keywords need no spaces: athenbelsec is a then b else c.
TEST_F(ExpressionParser, OperatorsBindByLevel)
{
    // A text with a single operand still needs a node, hence the "eval". The sign of -3 becomes
    // part of the number, while any other operand is multiplied by -1.
    expectShapes({
        {"a+b*c-d", "(- (+ a (* b c)) d)"},
        {"a/b*c", "(* (/ a b) c)"},
        {"a^b^c*d", "(* (^ a (^ b c)) d)"},
        {"a|b&c+d", "(& (| a b) (+ c d))"},
        {"a & b < c | d", "(& a (< b (| c d)))"},
        {"a+b < c = d", "(< (+ a b) (= c d))"},
        {"x > 0 then 1 else 2", "(> x (if 0 1 2))"},
        {"(x > 0) THEN 1 Else 2", "(if (> x 0) 1 2)"},
        {"a&b then c", "(if (& a b) c 0)"},
        {"a then b then c else d else f", "(if a (if b c d) f)"},
        {"athenbelsec", "(if a b c)"},
        {"-3", "(eval -3)"},
        {"-(3)", "(* -1 3)"},
        {"+((x))", "(eval x)"},
        {"-x^2", "(^ (* -1 x) 2)"},
        {"2^-x", "(^ 2 (* -1 x))"},
        {"!a--2", "(- (! a) -2)"},
        {"2*3^4.mm.cm", "(* 2 (. (. (^ 3 4) <mm>) <cm>))"},
    });
}

TEST_F(ExpressionParser, TokensKeepTheirOddities)
{
    expectShapes({
        {"\t a b  + #c*$d ", "(+ a b (* #c $d))"},
        {"p.x+a,b", "(+ p.x a,b)"},
        {"1e-5+1.e3+1.2.3+1e+.", "(+ (+ (+ 1e-05 1000) 1.2) 1)"},
        {"007+4294967296", "(+ 7 4.29497e+09)"},
        {"1e999+0.0001e-999+.", "(+ (+ inf 0) 0)"},
        {"1" + repeated("0", 400) + "e-9+0." + repeated("0", 400) + "1e9", "(+ inf 0)"},
        {"[$a+[b] c]*[open", "(* a+[b] c open)"},
        {R"([a"]\"]"b]+c)", R"((+ a"]\"]"b c))"},
        {R"("a+b"+""+"open)", "(+ (+ 'a+b' '') 'open')"},
        {R"(1 "+one" 2 [thence] 3)", "(if (+ 1 2) 3 0)"},
        {"1+2)", "(+ 1 2)"},
        {"1+2\n", "(+ 1 2)"},
        {"5.foo", "(eval 5)"},
        {"5.FT", "(. 5 <FT>)"},
        {"5.dozen", "(. 5 <dozen>)"},
        {"5 . [lb*in^2]", "(. 5 <lb*in^2>)"},
    });
}

TEST_F(ExpressionParser, EveryFunctionHasItsCodeAndItsArguments)
{
    // The names stand in the order of their codes, and each word raises the code by one: from 6
    // on, sin is 6, COS 7 and tan 8. A name inserted in the middle shifts all those after it.
    const auto expectCodes = [](int code, const std::string& names, const char* list, const char* slots) {
        std::istringstream words(names);
        for (std::string name; words >> name; ++code)
            EXPECT_EQ(extendedShapeOf(name + list), '(' + std::to_string(code) + slots) << name;
    };
    expectCodes(6, "sin COS tan sec csc cot sinh cosh tanh asin acos atan", " (a)", " a)");
    expectCodes(19, "log ln exp", "(a)", " a)");
    expectCodes(31, "abs floor mod", "(a)", " a)");
    expectCodes(35, "ceiling round", "(a)", " a)");
    expectCodes(37, "max min dec", "(a, b)", " a b)");
    expectCodes(40, "deg rad", "(a)", " a)");
    expectCodes(44, "time date", "(anything +)", ")");
    expectCodes(
        46,
        "Dist ScreenDist Sign Ang DirXAng DirYAng Pnt Dir DirX DirY ProfPnt ProfDir ProfDirX ProfDirY "
        "OffPnt OffDir OffDirX OffDirY CenPnt CenDir arcpnt",
        "(a)", " a)");
    expectCodes(67, "vector point", "(a,b,c)", " a b c)");
    // Two arguments are split at the first comma only, so max(a,b,c) gets the name "b,c" as its
    // second. Without a bracket after it, Dist is an ordinary variable.
    expectShapes({
        {"atan2(mod2(a,b),sqrt(num2str(c)))", "(18 (34 a b) (23 (43 c)))"},
        {"max(a,b,c)", "(37 a b,c)"},
        {"[sin](a)", "(6 a)"},
        {"Dist+DirZ+sine", "(+ (+ Dist DirZ) sine)"},
    });
    // The Z forms share the codes of the forms without a letter: dirz is 53 like Dir, ProfDirZ 57
    // like ProfDir, and OffDirZ 61 like OffDir.
    EXPECT_EQ(extendedShapeOf("vector(dirz(a),ProfDirZ(b),OffDirZ(c))"), "(67 (53 a) (57 b) (61 c))");
}

// An index of 0 marks a slot that holds a node or a unit, that the parser filled by itself, or
// that is not in use. For "-a" the factor -1 comes from the parser and has 0, while the variable
// has -1. Brackets around a lone b make no node, so its slot keeps -1.
TEST_F(ExpressionParser, OnlySlotsFromTheTextHaveTheIndexMinusOne)
{
    const auto indexes = [](const char* text) {
        const Tree tree = parsed(text);
        std::vector<int> all;
        for (const YsGenExOperand& slot : tree->opnd) {
            // None of these texts contains x, so markX() has set no handle.
            EXPECT_EQ(slot.handle, 0);
            all.push_back(slot.index);
        }
        return all;
    };
    EXPECT_THAT(indexes("-3"), ElementsAre(-1, 0, 0));
    EXPECT_THAT(indexes("-a"), ElementsAre(0, -1, 0));
    EXPECT_THAT(indexes("(a+b) then \"s\""), ElementsAre(0, -1, 0));
    EXPECT_THAT(indexes("5.mm"), ElementsAre(-1, 0, 0));
    EXPECT_THAT(indexes("point(1,sin(a),(b))"), ElementsAre(-1, 0, -1));
}

// What the parser drops does not count: the argument of time() is not read, and the unknown unit
// of 5.foo vanishes. A unit that is kept makes even plain numbers vary, also inside an argument.
TEST_F(ExpressionParser, AVariableOrAUnitAnywhereMakesATextVary)
{
    const auto isConstant = [](const char* text) {
        int flag = -1;
        YsCnsGenOp* tree = nullptr;
        EXPECT_EQ(YkParseGeEx(text, &flag, &tree), 0);
        YkGenExFree(&tree);
        EXPECT_EQ(tree, nullptr);
        return flag;
    };
    for (const char* text : {"1+sin(2)", "5.foo", "\"a\"", "time(a)"}) EXPECT_EQ(isConstant(text), 1) << text;
    for (const char* text : {"a+sin(2)", "max(a,1)", "point(1,2,3.mm)"})
        EXPECT_EQ(isConstant(text), 0) << text;
}

TEST_F(ExpressionParser, FailuresAreReportedToTheHost)
{
    // A text that already fails at its first operand raises no alert.
    for (const char* text : {"", " \t", "@", "2x", "1E5", "\"\"", "[]"})
        EXPECT_EQ(expectFailure(text, {}), "");
    // Later faults raise alert 47 and leave no tree. "lengthen" belongs here because it holds a
    // "then" with nothing after it, and "\"-\"" because the quoted sign acts as a minus without an
    // operand.
    for (const char* text :
         {"1+", "1+2x", "--1", "(1", "()", "lengthen", "a then b else", "5 .", "a<=b", "\"-\"", "sin",
          "sin+1", "sin(1", "sin()", "max(1)", "max(1,2,3)", "point(1,2)", "(5.mm^2)"})
        EXPECT_EQ(expectFailure(text, {47}), "");
    // The fault climbs from the argument of cos through that of sin to the whole text, with one
    // alert for each.
    EXPECT_EQ(expectFailure("a+sin(cos(b*))", {47, 47, 47}), "");
    EXPECT_EQ(expectFailure("Dist(a)", {52}), "(eval Dist)");
    EXPECT_EQ(expectFailure("max(a,1 2)", {52, 47}), "");
    EXPECT_EQ(expectFailure("a\tb", {52}), "(eval a)");
    // Alert 52 on its own comes with a tree of the part before the fault, although the status is
    // 1. The caller has to free it.
    for (const char* text : {"1+2 @", "1+2))", "1+2) ", "1+2%3"})
        EXPECT_EQ(expectFailure(text, {52}), "(+ 1 2)");
    EXPECT_EQ(expectFailure("2*5.mm^2", {52}), "(* 2 (. 5 <mm>))");

    // Switching the alerts off must not change the status, which expectFailure() still checks.
    YkErrDisable();
    expectFailure("sin(1+)", {});
}

// YkParseGeEx accepts "1+2)" and ignores the bracket, but the extended entry point refuses it.
// Inside an argument even this one passes over what follows the number.
TEST_F(ExpressionParser, ExtendedParsingRefusesAnOperatorAtTheEndButNotInAnArgument)
{
    EXPECT_EQ(extendedShapeOf("1+2)"), "error");
    EXPECT_THAT(takeHostTexts(), ElementsAre(alert(52)));
    EXPECT_EQ(extendedShapeOf("sin(1%)"), "(6 1)");
}

// The limit counts the filler characters alone, without brackets or quotes. Names, strings,
// numbers and units may have 1023, the argument of a one-argument function 511, and each argument
// of max or point 39. The limit itself must parse, and one character more must fail with a single
// alert.
TEST_F(ExpressionParser, WhatExceedsItsLimitFailsAndIsNeverCut)
{
    const struct {
        std::string before;
        const char* filler;
        std::string after;
        int limit;
    } cases[] = {
        {"", "a", "  ", 1023},    {"1+[", "a", "]", 1023},  {"\"", "a", "\"", 1023},
        {"", "0", "", 1023},      {"5.", "a", "", 1023},    {"sin(", "a", ")", 511},
        {"time(", "a", ")", 511}, {"max(", "a", ",1)", 39}, {"point(1,2,", "a", ")", 39},
    };
    for (const auto& limited : cases) {
        parsed(limited.before + repeated(limited.filler, limited.limit) + limited.after);
        expectFailure(limited.before + repeated(limited.filler, limited.limit + 1) + limited.after, {47});
    }
    // The name must arrive whole, not just parse.
    EXPECT_EQ(parsed(repeated("a", 1023))->opnd[0].value.text, repeated("a", 1023));
}

// In this code page 0x83 begins a two-byte character whose second byte may equal an ASCII sign:
// 0x5E is ^, 0x7C is |, 0x74 is t, 0x5B and 0x5D are the square brackets. A parser that looked at
// single bytes would split these names. The last case ends in a lone first byte, which must not
// lead the parser past the end of the text.
TEST_F(ExpressionParser, ATrailByteIsNeitherAnOperatorNorABracket)
{
    useCodePage(kJapanese);
    expectShapes({
        {"\x83\x5E\x83\x7C^2", "(^ \x83\x5E\x83\x7C 2)"},
        {"\x83\x74hen+_a", "(+ \x83\x74hen _a)"},
        {"[\x83\x5B\"" JP_TABLE "\"]+[\x83\x5D]", "(+ \x83\x5B\"" JP_TABLE "\" \x83\x5D)"},
        {"a+\x83", "(+ a \x83)"},
    });
}

// The C functions that read and write numbers follow LC_NUMERIC. With a decimal comma they would
// read 1.5 as 1 and write it as 1,5.
TEST_F(ExpressionParser, NumbersHaveAPointInEveryLocale)
{
    if (!std::setlocale(LC_NUMERIC, kIsWindows ? "German" : "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(valueOf("1.5"), 1.5);
    EXPECT_EQ(typedValueOf("num2str(3/2)"), "\"1.5\"");
}

// A parse must fail exactly when an allocation did, leave no tree then, and raise 47 as its last
// alert. Other alerts may come before it.
TEST_F(ExpressionParser, RunningOutOfMemoryFailsWithoutATree)
{
    for (const char* text : {"a", "-a + max(\"s\", 2.mm) then !b else sin(c)"})
        sweep<AllocationFault>([&](auto attempt) {
            int isConstant = 0;
            int status = -1;
            YsCnsGenOp* root = nullptr;
            const bool hasStruck = attempt([&] { status = YkParseGeEx(text, &isConstant, &root); });
            const Tree tree(root);
            EXPECT_EQ(status, hasStruck);
            EXPECT_EQ(tree == nullptr, hasStruck);
            const std::vector<std::string> texts = takeHostTexts();
            EXPECT_EQ(!texts.empty() && texts.back() == alert(47), hasStruck);
        });
}

// A name matches only as a whole and in the same case. Units after a point, strings and names
// inside a longer bracketed name stay as they are. The text need not be a valid expression: "2x+@
// +a" is renamed as well.
TEST_F(ExpressionNames, RenamingChangesOnlyTheVariable)
{
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"a", "a+ab,a(b)-A", "new+ab,new(b)-A"}, {"a", " a then a.mm else a.x", " new then new.mm else a.x"},
        {"a", "2x+@ +a", "2x+@ +new"},           {"m", "m*5.m+5 . m", "new*5.m+5 . m"},
        {"a", "\"b a c\"+a", "\"b a c\"+new"},   {"a", "a b+b a+[b+a+c]+_a", "a b+b a+[b+a+c]+_a"},
        {"a b", "a b*a b c", "new*a b c"},       {"[a+b]", "2*[a+b]", "2*new"},
        {"sin", "sin(x)+sin", "sin(x)+sin"},     {"sin", "sin+sin(x)", "new+sin(x)"},
    };
    for (const auto& renaming : cases) {
        char out[64];
        const int status = YkParseVarReplace(renaming.name, "new", renaming.text.c_str(), out);
        EXPECT_EQ(out, renaming.expected);
        // The status is 1 if nothing was replaced and 0 otherwise.
        EXPECT_EQ(status, renaming.text == renaming.expected) << renaming.text;
    }

    useCodePage(kJapanese);
    char out[16];
    // The first three bytes form one name, a two-byte character and an "a", so only the "a" after
    // the real operator changes.
    EXPECT_EQ(YkParseVarReplace("a", "z", "\x83^a^a", out), 0);
    EXPECT_STREQ(out, "\x83^a^z");
}

// The output must be emptied even though the call fails, so the caller never reads old text.
TEST_F(ExpressionNames, RenamingWithoutANameOrATextGivesAnEmptyText)
{
    for (const auto& [name, text] :
         {std::pair<const char*, const char*>{"", "a"}, {nullptr, "a"}, {"a", nullptr}}) {
        char out[] = "stale";
        EXPECT_EQ(YkParseVarReplace(name, "z", text, out), 1);
        EXPECT_STREQ(out, "");
    }
}

// Repeated names are listed each time. Function names and strings are left out, but Dist without a
// bracket counts as a variable. A fault ends the list and keeps what was found before it; a name
// of 1024 characters is such a fault.
TEST_F(ExpressionNames, ListingGivesVariablesAndSuffixesUpToTheFirstFault)
{
    EXPECT_THAT(YkParseVarInquire("a+sin(b)*c.mm,\"d\""), ElementsAre("a", "b", "c", "mm"));
    EXPECT_THAT(YkParseVarInquire("max(a b,[c+d]) then Dist else a b"),
                ElementsAre("a b", "c+d", "Dist", "a b"));
    EXPECT_THAT(YkParseVarInquire("a+2x+b"), ElementsAre("a"));
    EXPECT_THAT(YkParseVarInquire(("a+" + repeated("b", 1024) + "+c").c_str()), ElementsAre("a"));
    EXPECT_THAT(YkParseVarInquire(nullptr), IsEmpty());
}

} // namespace
} // namespace tesk::test
