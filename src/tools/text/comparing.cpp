#include "tesk/tools/text.h"

#include "tools/text/multibyte.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace tesk;

namespace {

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t length = 0;
    for (; count > 0 && length < text.size(); --count) length += firstCharacter(text.substr(length)).size;
    return text.substr(0, length);
}

/// Moves `text` past its digits. @return them, without leading zeros.
std::string_view takeNumber(const char*& text)
{
    while (*text == '0') ++text;
    const char* const start = text;
    while (isAsciiDigit(*text)) ++text;
    return {start, text};
}

/// The difference of the lengths, or else of the first digits that differ.
int digitDifference(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return static_cast<int>(std::ssize(a) - std::ssize(b));
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin());
    return left == a.end() ? 0 : *left - *right;
}

/// -1, 0 or 1; only between two numbers that exhaust 64 bits do callers see the difference itself.
int compareNumbers(std::string_view a, std::string_view b)
{
    constexpr std::string_view kLargest = "18446744073709551615";
    const int difference = digitDifference(a, b);
    const bool areHuge = digitDifference(a, kLargest) >= 0 && digitDifference(b, kLargest) >= 0;
    return areHuge ? difference : std::clamp(difference, -1, 1);
}

} // namespace

int YkStrSame(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

int YkStrSameI(const char* a, const char* b)
{
    const auto matches = [](unsigned char left, unsigned char right) {
        return left == right || left == std::toupper(right);
    };
    return a && b && std::equal(a, a + std::strlen(a), b, b + std::strlen(b), matches);
}

int YkStrcmp(const char* a, const char* b)
{
    return a && b ? compareText(a, b) : 0;
}

int YkStrncmp(const char* a, const char* b, std::size_t count)
{
    return a && b ? compareText(firstCharacters(a, count), firstCharacters(b, count)) : 0;
}

int YkStrcasecmp(const char* a, const char* b)
{
    return a && b && equalIgnoringCase(a, b);
}

int YkStrCmpAlphaNum(const char* a, const char* b)
{
    if (!a || !b) return 0;
    while (*a != '\0' && *b != '\0') {
        if (isAsciiDigit(*a) != isAsciiDigit(*b)) return isAsciiDigit(*a) ? -1 : 1;
        const int order = isAsciiDigit(*a) ? compareNumbers(takeNumber(a), takeNumber(b))
                                           : static_cast<signed char>(*a++) - static_cast<signed char>(*b++);
        if (order != 0) return order;
    }
    return (*a != '\0') - (*b != '\0');
}

void YkStrSort(int count, char* records, int recordSize)
{
    if (!records || count < 1 || recordSize < 1) return;
    std::qsort(records, count, recordSize, [](const void* a, const void* b) {
        return compareText(static_cast<const char*>(a), static_cast<const char*>(b));
    });
}
