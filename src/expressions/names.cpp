// Listing and renaming the variables of a text, which need not parse.
#include "tesk/expressions/parser.h"

#include "expressions/operators.h"
#include "expressions/tokenizer.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>

using namespace tesk;
using namespace tesk::expressions;

namespace {

bool isFunctionName(std::string_view name)
{
    return findFunction(name, Dialect::Standard) != nullptr;
}

/// Passes a token, even a faulty one, or else the byte that can begin none.
void passToken(Tokenizer& tokenizer)
{
    tokenizer.advance();
    if (tokenizer.token().type == TokenType::End && !tokenizer.rest().empty()) tokenizer.skip(1);
}

bool endsTokenAt(Tokenizer tokenizer, std::size_t end)
{
    while (tokenizer.position() < end) passToken(tokenizer);
    return tokenizer.position() == end;
}

/// Whether the next token, or several, are the variable `name` between two delimiters.
bool isAtVariable(const Tokenizer& tokenizer, std::string_view name)
{
    const std::string_view rest = tokenizer.rest();
    if (!rest.starts_with(name) || rest.starts_with('"')) return false;

    const std::size_t start = tokenizer.position();
    const std::size_t end = start + name.size();
    const bool isWord =
        (start == 0 || tokenizer.delimiterAt(start - 1) > 0) && tokenizer.delimiterAt(end) > 0;
    const bool isCall = isFunctionName(name) && (rest == name || rest[name.size()] == '(');
    return isWord && !isCall && endsTokenAt(tokenizer, end);
}

/// Passes the tokens before the next use of the variable `name`. @return whether there is one.
bool findVariable(Tokenizer& tokenizer, std::string_view name)
{
    for (; !tokenizer.rest().empty(); passToken(tokenizer)) {
        tokenizer.skipSpacing();
        const bool isSuffix = tokenizer.token().text.starts_with('.');
        if (!isSuffix && isAtVariable(tokenizer, name)) return true;
    }
    return false;
}

} // namespace

int YkParseVarReplace(const char* oldName, const char* newName, const char* text, char* out)
{
    const std::string_view name = orEmpty(oldName);
    const std::string_view source = name.empty() ? "" : orEmpty(text);
    const auto write = [&out](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); };

    Tokenizer tokenizer(source, Commas::Delimit);
    std::size_t copied = 0;
    while (findVariable(tokenizer, name)) {
        write(source.substr(copied, tokenizer.position() - copied));
        write(orEmpty(newName));
        tokenizer.skip(name.size());
        copied = tokenizer.position();
    }
    write(source.substr(copied));
    *out = '\0';
    return resultOf(copied > 0);
}

std::vector<std::string> YkParseVarInquire(const char* text)
{
    std::vector<std::string> names;
    Tokenizer tokenizer(orEmpty(text), Commas::Delimit);
    const Token& token = tokenizer.token();
    while (tokenizer.advance() && token.type != TokenType::End)
        if (token.type == TokenType::Name && !isFunctionName(token.text)) names.emplace_back(token.text);
    return names;
}
