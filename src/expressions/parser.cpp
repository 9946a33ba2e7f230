// A precedence-climbing parser. It builds each operand in the slot where it will stay, so the root owns all
// that exists at any moment and a failure has nothing to clean up on its way out.
//
// Stored models rely on the oddities of the grammar. The chief one: an operator is known by the first bytes
// of a token's text, even when that token is a string or a name in brackets.
#include "tesk/expressions/parser.h"

#include "expressions/operators.h"
#include "expressions/reporting.h"
#include "expressions/tokenizer.h"
#include "expressions/tree.h"
#include "expressions/units.h"
#include "platform/compiler.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <array>

using namespace tesk;
using namespace tesk::expressions;

namespace {

constexpr std::size_t kLongestArgumentList = 511;
constexpr std::size_t kLongestOfSeveralArguments = 39;

/// Marks a slot whose content stands in the text.
constexpr std::int32_t kUnassignedIndex = -1;

enum class Ending { Strict, MayHaveOperator };
enum class Outcome { Parsed, NoExpression, SyntaxError, TextLeft };

/// What the parser of a text shares with those of the arguments in it.
struct ParseState {
    Dialect dialect;
    bool isConstant = true;
    int nesting = 0; ///< the parentheses and right operands that are open
};

/// @return whether the text parsed.
bool reportUnlessParsed(Outcome outcome)
{
    if (outcome == Outcome::SyntaxError) reportToHost(ToolsAlert::SyntaxError);
    if (outcome == Outcome::TextLeft) reportToHost(ToolsAlert::TextAfterExpression);
    return outcome == Outcome::Parsed;
}

/// The offset of the first `byte` outside parentheses, or `kNotFound`. Quotes protect nothing.
std::size_t findUnenclosed(std::string_view text, char byte)
{
    int depth = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == byte && depth == 0) return index;
        depth += (text[index] == '(') - (text[index] == ')');
    }
    return kNotFound;
}

using Arguments = std::array<std::string_view, 3>;

/// Cuts `list` into `count` arguments, of which the last takes the rest, further commas included.
bool splitArguments(std::string_view list, std::size_t count, Arguments& arguments)
{
    for (std::size_t index = 0; index < count; ++index) {
        const bool isLast = index + 1 == count;
        const std::size_t length = isLast ? list.size() : findUnenclosed(list, ',');
        if (length == kNotFound || (count > 1 && length > kLongestOfSeveralArguments)) return false;
        arguments[index] = list.substr(0, length);
        if (!isLast) list.remove_prefix(length + 1);
    }
    return true;
}

constexpr auto kInfixByInitial = [] {
    std::array<const Operator*, 256> infixes{};
    for (const Operator& entry : kOperators)
        if (entry.syntax >= Syntax::Conditional && entry.syntax <= Syntax::Power)
            infixes[entry.sourceName[0]] = infixes[asciiUpper(entry.sourceName[0])] = &entry;
    return infixes;
}();

/// The operator that `text` begins, if it is one that follows its first operand; else null.
const Operator* findInfix(std::string_view text)
{
    const Operator* infix = text.empty() ? nullptr : kInfixByInitial[static_cast<unsigned char>(text[0])];
    return infix == &kOperators[YkOp::If] && !startsWithKeyword(text, kThen) ? nullptr : infix;
}

/// The loosest operator that the right operand of an operator may hold.
constexpr Syntax rightSideOf(Syntax syntax)
{
    switch (syntax) {
    case Syntax::Logic: return Syntax::Comparison;
    case Syntax::Sum: return Syntax::Product;
    case Syntax::Product: return Syntax::Suffix;
    case Syntax::Power: return Syntax::Power;
    default: return Syntax::Conditional; // so a comparison takes everything to its right
    }
}

class Parser {
public:
    Parser(std::string_view text, ParseState& state) : tokenizer_(text), state_(state) {}

    Outcome parseText(Operand& slot, Ending ending);

private:
    bool advance() { return tokenizer_.advance(); }
    const Token& token() const { return tokenizer_.token(); }

    bool parseExpression(Operand& slot, Syntax loosest);
    bool parseRightSide(Operand& slot, const Operator& infix);
    bool parseElse(Operand& slot);
    TESK_NOINLINE bool parseSuffix(Operand& slot);
    bool parseSigned(Operand& slot);
    bool parseUnsigned(Operand& slot);
    bool parsePrimary(Operand& slot);
    TESK_NOINLINE bool parseCall(Operand& slot, const Operator& function);

    Tokenizer tokenizer_;
    ParseState& state_;
};

Outcome Parser::parseText(Operand& slot, Ending ending)
{
    advance();
    if (token().type == TokenType::BadNumber || token().text.empty()) return Outcome::NoExpression;
    if (token().isFaulty() || !parseExpression(slot, Syntax::Conditional)) return Outcome::SyntaxError;

    const bool isIgnored = token().type == TokenType::Operator && ending == Ending::MayHaveOperator;
    const bool isAtEnd = tokenizer_.rest().empty() && (token().text.empty() || isIgnored);
    return isAtEnd ? Outcome::Parsed : Outcome::TextLeft;
}

bool Parser::parseExpression(Operand& slot, Syntax loosest)
{
    if (++state_.nesting > kDeepestTree || !parseSigned(slot)) return false;

    // Nothing may bind more tightly than the operator before it, which keeps "^" from following a suffix.
    Syntax tightest = Syntax::Power;
    while (const Operator* infix = findInfix(token().text)) {
        if (infix->syntax < loosest || infix->syntax > tightest) break;
        if (!advance() || !parseRightSide(slot, *infix)) return false;
        tightest = infix->syntax;
    }
    --state_.nesting;
    return true;
}

bool Parser::parseRightSide(Operand& slot, const Operator& infix)
{
    if (infix.code == YkOp::Unit) return parseSuffix(slot);

    Node* node = insertNode(slot, infix.code);
    if (!node || !parseExpression(node->opnd[1], rightSideOf(infix.syntax))) return false;
    return infix.code != YkOp::If || parseElse(node->opnd[2]);
}

bool Parser::parseElse(Operand& slot)
{
    if (startsWithKeyword(token().text, kElse))
        return advance() && parseExpression(slot, Syntax::Conditional);
    slot.kind = YkOperandKind::Number;
    return true;
}

/// A suffix that names no unit is dropped.
bool Parser::parseSuffix(Operand& slot)
{
    if (token().type == TokenType::End) return false;
    if (isUnitName(token().text)) {
        Node* node = insertNode(slot, YkOp::Unit);
        if (!node || !storeText(node->opnd[1], YkOperandKind::Unit, token().text)) return false;
        state_.isConstant = false;
    }
    return advance();
}

bool Parser::parseSigned(Operand& slot)
{
    const bool isMinus = token().text.starts_with('-');
    const bool isNot = token().text.starts_with('!');
    if ((isMinus || isNot || token().isOperator('+')) && !advance()) return false;
    if (!isMinus && !isNot) return parseUnsigned(slot);

    if (isMinus && token().type == TokenType::Number) {
        slot = {YkOperandKind::Number, {.number = -numberOf(token().text)}, kUnassignedIndex, 0};
        return advance();
    }
    if (isMinus) slot = {YkOperandKind::Number, {.number = -1}, 0, 0};
    Node* node = insertNode(slot, isMinus ? YkOp::Multiply : YkOp::Not);
    return node && parseUnsigned(node->opnd[node->numOpnd - 1]);
}

bool Parser::parseUnsigned(Operand& slot)
{
    if (!token().isOperator('(')) return parsePrimary(slot) && advance();
    return advance() && parseExpression(slot, Syntax::Conditional) && token().text.starts_with(')') &&
           advance();
}

/// Stops on the last token of the primary.
bool Parser::parsePrimary(Operand& slot)
{
    if (token().type == TokenType::Name)
        if (const Operator* function = findFunction(token().text, state_.dialect))
            return parseCall(slot, *function);

    slot.index = kUnassignedIndex;
    switch (token().type) {
    case TokenType::Number:
        slot.kind = YkOperandKind::Number;
        slot.value.number = numberOf(token().text);
        return true;
    case TokenType::Name:
        state_.isConstant = false;
        return storeText(slot, YkOperandKind::Variable, token().text);
    case TokenType::String: return storeText(slot, YkOperandKind::String, token().text);
    default: return false;
    }
}

/// Each argument is a text of its own, and reports its own failure.
bool Parser::parseCall(Operand& slot, const Operator& function)
{
    if (!advance() || !token().text.starts_with('(')) return false;

    const std::string_view rest = tokenizer_.rest().substr(0, kLongestArgumentList + 1);
    const std::size_t length = findUnenclosed(rest, ')');
    Arguments arguments;
    if (length == kNotFound || !splitArguments(rest.substr(0, length), function.slots, arguments))
        return false;
    tokenizer_.skip(length + 1);

    Node* node = insertNode(slot, function.code);
    for (std::size_t index = 0; node && index < function.slots; ++index) {
        const Outcome outcome =
            Parser(arguments[index], state_).parseText(node->opnd[index], Ending::MayHaveOperator);
        if (!reportUnlessParsed(outcome)) return false;
    }
    return node != nullptr;
}

bool parseTree(const char* text, ParseState& state, Ending ending, Node** tree)
{
    *tree = nullptr;
    Root root;
    const Outcome outcome = Parser(orEmpty(text), state).parseText(root.operand, ending);
    if (outcome == Outcome::Parsed || outcome == Outcome::TextLeft) {
        const bool isNode = root.operand.kind == YkOperandKind::Node;
        if (!isNode && !insertNode(root.operand, YkOp::Eval)) return reportUnlessParsed(Outcome::SyntaxError);
        *tree = root.release();
    }
    return reportUnlessParsed(outcome);
}

} // namespace

int YkParseGeEx(const char* text, int* isConstant, YsCnsGenOp** tree)
{
    ParseState state{Dialect::Standard};
    const bool isParsed = parseTree(text, state, Ending::MayHaveOperator, tree);
    *isConstant = isParsed && state.isConstant;
    return resultOf(isParsed);
}

int YkParseGeExExtended(const char* text, YsCnsGenOp** tree)
{
    ParseState state{Dialect::Extended};
    return resultOf(parseTree(text, state, Ending::Strict, tree));
}
