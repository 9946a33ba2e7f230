// Text in the current code page, where a trail byte may look like a backslash or a comma.
// All that finds delimiters in such text, cuts it or compares it goes through here.
#pragma once

#include "platform/code_page.h"

#include <cstddef>
#include <string_view>

namespace tesk {

inline constexpr std::size_t kNotFound = std::string_view::npos;

/// The blanks of the runtime's space test.
inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// A null text reads as an empty one.
constexpr std::string_view orEmpty(const char* text)
{
    return text ? text : "";
}

constexpr bool isBlank(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

constexpr bool isAsciiDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

constexpr char asciiUpper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

/// Whether the code page allows `byte` as the first of two.
inline bool isLeadByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && platform::isLeadByte(value);
}

/// Whether byte `index` begins a character. It costs the run of possible lead bytes before it, so a walk
/// over a text should step with `firstCharacter` or ask `isSingleByteAt`.
bool startsCharacter(const char* text, std::size_t index);

/// Whether byte `index` is a character by itself, and so can be a delimiter.
/// Asking this of every byte of a text takes linear time in all.
bool isSingleByteAt(const char* text, std::size_t index);

struct Character {
    unsigned code;    ///< the byte, or the lead byte times 256 plus the trail byte
    std::size_t size; ///< 1 or 2
};

/// The character with which a text that is not empty begins.
Character firstCharacter(std::string_view text);

int countCharacters(std::string_view text);

/// The longest start of `text` that has at most `limit` bytes and splits no character.
std::string_view cutAt(std::string_view text, std::size_t limit);

/// The offset of the first single-byte character at or after `from` that is in `set`, or `kNotFound`.
std::size_t findDelimiter(std::string_view text, std::string_view set, std::size_t from = 0);

/// The offset of the first `pattern` that begins with a character of `text`, or `kNotFound`.
std::size_t findText(std::string_view text, std::string_view pattern);

/// The offset of the last single-byte character that is in `set`, or `kNotFound`.
std::size_t findLastDelimiter(std::string_view text, std::string_view set);

/// `text` without the blanks at its ends.
std::string_view trimmed(std::string_view text);

/// The decimal number at the start of `text`, after blanks and with a sign, as `atoi` reads it; 0 without
/// one. A number beyond the range of an int gives the nearest limit.
int leadingInt(std::string_view text);

/// Below, at or above 0 as `a` sorts before, with or after `b`, by character codes.
int compareText(std::string_view a, std::string_view b);
int compareIgnoringCase(std::string_view a, std::string_view b);

inline bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return compareIgnoringCase(a, b) == 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

/// Stores `text` in a buffer of `size` bytes, cut between characters when it is too long. The two may
/// overlap. A size below 1 stores nothing. @return whether all of it was stored.
bool copyText(char* buffer, std::ptrdiff_t size, std::string_view text);

/// `copyText` for the few callers that cut byte-wise, even through a character.
bool copyBytes(char* buffer, std::ptrdiff_t size, std::string_view text);

} // namespace tesk
