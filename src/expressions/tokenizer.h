#pragma once

#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tesk::expressions {

inline constexpr std::string_view kThen = "then";
inline constexpr std::string_view kElse = "else";

/// Keywords count in any case, and also at the start of a longer word.
constexpr bool startsWithKeyword(std::string_view text, std::string_view keyword)
{
    return text.size() >= keyword.size() &&
           std::equal(keyword.begin(), keyword.end(), text.begin(),
                      [](char a, char b) { return asciiUpper(a) == asciiUpper(b); });
}

enum class TokenType {
    End,      ///< also at a byte that can begin no token, which is not passed
    Operator, ///< one byte or a keyword; also a line end
    Name,     ///< of a variable, a unit or a function
    Number,
    String,
    BadNumber,
    TooLong,
};

struct Token {
    TokenType type = TokenType::End;
    std::string_view text; ///< without quotes or brackets

    bool isFaulty() const { return type == TokenType::BadNumber || type == TokenType::TooLong; }
    bool isOperator(char byte) const { return type == TokenType::Operator && text[0] == byte; }
};

/// The parser cuts arguments apart before it reads their tokens, so to it a comma is part of a name.
enum class Commas { Ordinary, Delimit };

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text, Commas commas = Commas::Ordinary) : text_(text), commas_(commas)
    {
    }

    /// Reads the next token. @return false when it is faulty.
    bool advance();

    /// The token read last; the end before the first.
    const Token& token() const { return token_; }

    /// Passes the spaces and tabs before the next token.
    void skipSpacing();

    /// The length of the delimiter that begins at `index`, or 0. The end of the text counts as one.
    std::size_t delimiterAt(std::size_t index) const;

    std::size_t position() const { return position_; }
    std::string_view rest() const { return text_.substr(position_); }
    void skip(std::size_t count) { position_ += count; }

private:
    char byteAt(std::size_t index) const { return index < text_.size() ? text_[index] : '\0'; }
    bool isSingleByte(std::size_t index) const;
    bool startsName() const;
    bool endsName(std::size_t index) const;

    void readToken();
    void take(TokenType type, std::size_t end);
    void takeEnclosed(TokenType type, std::size_t end);
    void readName();
    void readBracketedName();
    void readString();
    void readNumber();

    std::string_view text_;
    Commas commas_;
    std::size_t position_ = 0;
    Token token_;
};

/// The value of a number token, whatever the locale. It is read as far as it makes sense: "1.2.3" is 1.2.
double numberOf(std::string_view literal);

} // namespace tesk::expressions
