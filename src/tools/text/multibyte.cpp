/*
 * Splits code page text into characters of one or two bytes, and builds cutting, searching,
 * comparing and copying on that. A walk from the front steps with `firstCharacter`, while code
 * that lands on an arbitrary byte asks `startsCharacter`, which counts back over possible lead
 * bytes. The searches find raw bytes first and then reject hits inside a character. The views
 * returned here point into the caller's text, which has to outlive them.
 */
#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tesk {
namespace {

unsigned upperCase(unsigned character)
{
    return character < 0x80 ? asciiUpper(static_cast<char>(character)) : platform::upperCase(character);
}

/// Compares the two texts by the `key` of each character.
template <typename Key>
int compareBy(Key key, std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        const Character left = firstCharacter(a);
        const Character right = firstCharacter(b);
        // Equal codes skip the key, so the platform's case conversion is asked only where the
        // characters differ.
        if (left.code != right.code && key(left.code) != key(right.code))
            return key(left.code) < key(right.code) ? -1 : 1;
        a.remove_prefix(left.size);
        b.remove_prefix(right.size);
    }
    // At least one text is used up here, and the one with something left sorts after: "abc"
    // against "ab" gives 1 - 0 = 1.
    return static_cast<int>(b.empty()) - static_cast<int>(a.empty());
}

} // namespace

bool startsCharacter(const char* text, std::size_t index)
{
    // A byte that cannot lead ends a character whatever stands before it; the bytes after it pair up.
    std::size_t runStart = index;
    while (runStart > 0 && isLeadByte(text[runStart - 1])) --runStart;
    // The run pairs up from its start. With three possible lead bytes before `index`, the first
    // two form a character and the third takes `index` as its trail byte: 3 % 2 is 1, so no
    // character starts here.
    return (index - runStart) % 2 == 0;
}

bool isSingleByteAt(const char* text, std::size_t index)
{
    // No code page has a control character as a trail byte, so a stray lead byte cannot hide a line end.
    if (static_cast<unsigned char>(text[index]) < ' ') return true;
    return !isLeadByte(text[index]) && startsCharacter(text, index);
}

Character firstCharacter(std::string_view text)
{
    const unsigned first = static_cast<unsigned char>(text[0]);
    // A lead byte at the very end has no partner and counts as a character of one byte, so a walk
    // never steps past the text.
    if (text.size() < 2 || !isLeadByte(text[0])) return {first, 1};
    return {first << 8 | static_cast<unsigned char>(text[1]), 2};
}

int countCharacters(std::string_view text)
{
    int count = 0;
    for (; !text.empty(); ++count) text.remove_prefix(firstCharacter(text).size);
    return count;
}

std::string_view cutAt(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text;
    // At limit 0 `startsCharacter` is true, so `limit - 1` cannot wrap around.
    return text.substr(0, startsCharacter(text.data(), limit) ? limit : limit - 1);
}

std::size_t findDelimiter(std::string_view text, std::string_view set, std::size_t from)
{
    const auto next = [&](std::size_t start) {
        return set.size() == 1 ? text.find(set[0], start) : text.find_first_of(set, start);
    };
    std::size_t index = next(from);
    while (index != kNotFound && !isSingleByteAt(text.data(), index)) index = next(index + 1);
    return index;
}

std::size_t findText(std::string_view text, std::string_view pattern)
{
    // `start` is always the start of a character, so no byte before it has to be looked at again.
    std::size_t start = 0;
    std::size_t found = text.find(pattern);
    while (found != kNotFound && !startsCharacter(text.data() + start, found - start)) {
        start = found + 1;
        found = text.find(pattern, start);
    }
    return found;
}

std::size_t findLastDelimiter(std::string_view text, std::string_view set)
{
    for (std::size_t index = text.size(); index-- > 0;)
        if (set.find(text[index]) != kNotFound && isSingleByteAt(text.data(), index)) return index;
    return kNotFound;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

int leadingInt(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+')) text.remove_prefix(1);

    // The negative side reaches one further, to -2147483648. Clamping after each digit keeps the
    // 64-bit product from overflowing, however many digits follow.
    const std::int64_t limit = std::int64_t{INT32_MAX} + isNegative;
    std::int64_t value = 0;
    for (; !text.empty() && isAsciiDigit(text.front()); text.remove_prefix(1))
        value = std::min(value * 10 + (text.front() - '0'), limit);
    return static_cast<int>(isNegative ? -value : value);
}

int compareText(std::string_view a, std::string_view b)
{
    return compareBy([](unsigned character) { return character; }, a, b);
}

int compareIgnoringCase(std::string_view a, std::string_view b)
{
    return compareBy(upperCase, a, b);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return equalIgnoringCase(cutAt(text, prefix.size()), prefix);
}

bool copyText(char* buffer, std::ptrdiff_t size, std::string_view text)
{
    if (size < 1) return false;
    const std::string_view kept = cutAt(text, size - 1);
    // The move comes before the terminator, which could otherwise overwrite bytes of an
    // overlapping `text` that are still to be read.
    if (!kept.empty()) std::memmove(buffer, kept.data(), kept.size());
    buffer[kept.size()] = '\0';
    return kept.size() == text.size();
}

bool copyBytes(char* buffer, std::ptrdiff_t size, std::string_view text)
{
    // Shortening the text first leaves `cutAt` nothing to cut, so half a character may stay at the
    // end. The last test compares the full length: 5 bytes into a size of 4 store 3 and give
    // false.
    return size >= 1 && copyText(buffer, size, text.substr(0, size - 1)) && std::ssize(text) < size;
}

} // namespace tesk
