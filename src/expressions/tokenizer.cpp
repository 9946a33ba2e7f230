#include "expressions/tokenizer.h"

#include "tesk/expressions/tree.h"
#include "tesk/tools/text.h"

#include <array>
#include <charconv>
#include <limits>

namespace tesk::expressions {
namespace {

/// Whether a byte delimits, or what that depends on.
enum class Role : std::uint8_t { Ordinary, Delimiter, Comma, Dot, KeywordStart };

constexpr auto kRoles = [] {
    std::array<Role, 256> roles{};
    const auto assign = [&](std::string_view bytes, Role role) {
        for (const char byte : bytes) roles[byte] = role;
    };
    roles['\0'] = Role::Delimiter;
    assign(kBlanks, Role::Delimiter);
    assign("+-/*^%()!<>=&|", Role::Delimiter);
    assign(",", Role::Comma);
    assign(".", Role::Dot);
    assign("tTeE", Role::KeywordStart);
    return roles;
}();

Role roleOf(char byte)
{
    return kRoles[static_cast<unsigned char>(byte)];
}

/// In a double-byte code page, whatever can be half of a character counts as a letter, '[' and '_' included.
bool isLetter(char byte)
{
    if (static_cast<unsigned char>(byte) < '@') return false;
    return (asciiUpper(byte) >= 'A' && asciiUpper(byte) <= 'Z') || YkIsalpha(byte);
}

/// After a dot, the lower-case x, y, z and e go on with a name or a number: "p.x", "1.e3".
bool startsSuffix(char byte)
{
    return isLetter(byte) && byte != 'x' && byte != 'y' && byte != 'z' && byte != 'e';
}

/// Whether a literal that no double can hold is too large rather than too small.
bool isHuge(std::string_view literal)
{
    const std::string_view digits = literal.substr(0, literal.find('e'));
    const int exponent = digits.size() < literal.size() ? leadingInt(literal.substr(digits.size() + 1)) : 0;
    const auto point = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
    const auto firstDigit = static_cast<std::int64_t>(digits.find_first_not_of("0."));
    return point - firstDigit + exponent > 0;
}

} // namespace

bool Tokenizer::advance()
{
    skipSpacing();
    readToken();
    return !token_.isFaulty();
}

void Tokenizer::readToken()
{
    if (position_ == text_.size()) return take(TokenType::End, position_);

    // The commonest tokens are known by their first byte.
    const char first = text_[position_];
    if (roleOf(first) == Role::Delimiter) return take(TokenType::Operator, position_ + 1);
    if (isAsciiDigit(first)) return readNumber();

    if (const std::size_t length = delimiterAt(position_))
        return take(TokenType::Operator, position_ + length);
    if (first == '.') return readNumber();
    if (first == '"') return readString();
    if (first == '[' && isSingleByte(position_)) return readBracketedName();
    return startsName() ? readName() : take(TokenType::End, position_);
}

void Tokenizer::skipSpacing()
{
    while (byteAt(position_) == ' ' || byteAt(position_) == '\t') ++position_;
}

std::size_t Tokenizer::delimiterAt(std::size_t index) const
{
    switch (roleOf(byteAt(index))) {
    case Role::Ordinary: return 0;
    case Role::Delimiter: return 1;
    case Role::Comma: return commas_ == Commas::Delimit;
    case Role::Dot: return startsSuffix(byteAt(index + 1));
    case Role::KeywordStart: break;
    }
    const std::string_view word(&text_[index], text_.size() - index);
    if (startsWithKeyword(word, kThen)) return kThen.size();
    return startsWithKeyword(word, kElse) ? kElse.size() : 0;
}

bool Tokenizer::isSingleByte(std::size_t index) const
{
    return isSingleByteAt(text_.data(), index);
}

bool Tokenizer::startsName() const
{
    const char first = text_[position_];
    return isLetter(first) || first == '#' || first == '$' || !isSingleByte(position_);
}

bool Tokenizer::endsName(std::size_t index) const
{
    const char byte = text_[index];
    return roleOf(byte) != Role::Ordinary && byte != ' ' && delimiterAt(index) > 0 && isSingleByte(index);
}

void Tokenizer::take(TokenType type, std::size_t end)
{
    const std::size_t length = end - position_;
    token_ = {length < kYkOperandTextSize ? type : TokenType::TooLong, {text_.data() + position_, length}};
    position_ = end;
}

/// `take`, and then past the closing byte at `end`, which may be missing at the end of the text.
void Tokenizer::takeEnclosed(TokenType type, std::size_t end)
{
    take(type, end);
    if (position_ < text_.size()) ++position_;
}

/// A name may hold spaces, though not at its end.
void Tokenizer::readName()
{
    std::size_t end = position_ + 1;
    while (end < text_.size() && !endsName(end)) ++end;
    while (text_[end - 1] == ' ') --end;
    take(TokenType::Name, end);
}

/// Brackets nest, except between quotes, where a backslash protects a quote.
void Tokenizer::readBracketedName()
{
    position_ += byteAt(position_ + 1) == '$' ? 2 : 1;
    const auto isAt = [this](std::size_t index, char byte) {
        return text_[index] == byte && isSingleByte(index);
    };

    std::size_t end = position_;
    bool isQuoted = false;
    for (std::size_t depth = 1; end < text_.size(); ++end) {
        if (text_[end] == '"') isQuoted = !isQuoted || isAt(end - 1, '\\');
        if (isQuoted) continue;
        if (isAt(end, '[')) ++depth;
        if (isAt(end, ']') && --depth == 0) break;
    }
    takeEnclosed(TokenType::Name, end);
}

void Tokenizer::readString()
{
    ++position_;
    takeEnclosed(TokenType::String, std::min(text_.find('"', position_), text_.size()));
}

void Tokenizer::readNumber()
{
    std::size_t end = position_;
    while (isAsciiDigit(byteAt(end)) || delimiterAt(end) == 0) {
        const char byte = text_[end];
        if (!isAsciiDigit(byte) && byte != '.' && byte != 'e') return take(TokenType::BadNumber, end);
        ++end;
        if (byte == 'e' && (byteAt(end) == '+' || byteAt(end) == '-')) ++end;
    }
    take(TokenType::Number, end);
}

double numberOf(std::string_view literal)
{
    // Most literals are small whole numbers, which are read much faster as such.
    const char* last = literal.data() + literal.size();
    std::uint32_t whole = 0;
    if (std::from_chars(literal.data(), last, whole) == std::from_chars_result{last, {}}) return whole;

    double value = 0;
    const auto [end, error] = std::from_chars(literal.data(), last, value);
    if (error != std::errc::result_out_of_range) return value;
    return isHuge({literal.data(), end}) ? std::numeric_limits<double>::infinity() : 0;
}

} // namespace tesk::expressions
