#include "tesk/tools/posix.h"

#include "tools/text/multibyte.h"

#include <optional>

using namespace tesk;

namespace {

constexpr int kMatch = 0;
constexpr int kNoMatch = 1;

/// Takes the first character off a text that is not empty.
unsigned takeCharacter(std::string_view& text)
{
    const Character first = firstCharacter(text);
    text.remove_prefix(first.size);
    return first.code;
}

bool takeIf(char byte, std::string_view& text)
{
    const bool isThere = text.starts_with(byte);
    if (isThere) text.remove_prefix(1);
    return isThere;
}

/// Matches from left to right. After a mismatch only the latest star takes one more character: whatever an
/// earlier star could reach by taking more, the latest can too. So the time is at most the product of the
/// two lengths, where trying every star would be exponential.
class Matcher {
public:
    Matcher(std::string_view pattern, std::string_view text, int flags) : at_{pattern, text}, flags_(flags) {}

    bool matches()
    {
        while (!isComplete())
            if (!advance() && !extendStar()) return false;
        return true;
    }

private:
    /// What is left of both.
    struct Position {
        std::string_view pattern;
        std::string_view text;
        bool startsName = true;
    };

    bool has(YkMatchFlag flag) const { return (flags_ & flag) != 0; }

    bool isComplete() const
    {
        return at_.pattern.empty() && (at_.text.empty() || (has(YK_FNM_LEADING_DIR) && at_.text[0] == '\\'));
    }

    bool isAtLeadingPeriod() const
    {
        return has(YK_FNM_PERIOD) && at_.startsName && at_.text.starts_with('.');
    }
    bool isAtSeparator() const { return has(YK_FNM_PATHNAME) && at_.text.starts_with('\\'); }

    unsigned takeFromText()
    {
        at_.startsName = isAtSeparator();
        return takeCharacter(at_.text);
    }

    /// Matches the next element of the pattern.
    bool advance()
    {
        if (takeIf('*', at_.pattern)) {
            if (isAtLeadingPeriod()) return false;
            afterStar_ = at_;
            return true;
        }
        if (at_.pattern.empty() || at_.text.empty()) return false;

        const bool allowsWildcard = !isAtLeadingPeriod() && !isAtSeparator();
        const unsigned character = takeFromText();
        if (takeIf('?', at_.pattern)) return allowsWildcard;
        if (takeIf('[', at_.pattern)) return allowsWildcard && matchesSet(character);
        const auto literal = takeLiteral();
        return literal && isInRange(character, *literal, *literal);
    }

    bool extendStar()
    {
        if (!afterStar_) return false;
        at_ = *afterStar_;
        if (at_.text.empty() || isAtSeparator()) return false;
        takeFromText();
        afterStar_ = at_;
        return true;
    }

    /// None when the pattern ends first.
    std::optional<unsigned> takeLiteral()
    {
        if (!has(YK_FNM_NOESCAPE)) takeIf('\\', at_.pattern);
        if (at_.pattern.empty()) return std::nullopt;
        return takeCharacter(at_.pattern);
    }

    /// Takes the rest of a bracket expression off the pattern.
    bool matchesSet(unsigned character)
    {
        const std::string_view start = at_.pattern;
        const bool isNegated = takeIf('!', at_.pattern) || takeIf('^', at_.pattern);
        bool isMember = false;
        do {
            const auto first = takeLiteral();
            const bool isRange = !at_.pattern.starts_with("-]") && takeIf('-', at_.pattern);
            const auto last = isRange ? takeLiteral() : first;
            if (!first || !last) return false;
            isMember = isMember || isInRange(character, *first, *last);
        } while (!takeIf(']', at_.pattern));

        const std::string_view set = start.substr(0, start.size() - at_.pattern.size());
        return isMember != isNegated && !(has(YK_FNM_PATHNAME) && findDelimiter(set, "\\") != kNotFound);
    }

    bool isInRange(unsigned character, unsigned first, unsigned last) const
    {
        using platform::upperCase;
        if (character >= first && character <= last) return true;
        return has(YK_FNM_CASEFOLD) && upperCase(character) >= upperCase(first) &&
               upperCase(character) <= upperCase(last);
    }

    Position at_;
    std::optional<Position> afterStar_;
    int flags_;
};

} // namespace

int yk_fnmatch(const char* pattern, const char* text, int flags)
{
    return pattern && text && Matcher(pattern, text, flags).matches() ? kMatch : kNoMatch;
}
