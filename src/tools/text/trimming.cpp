/*
 * Edits C strings in place, shortening them from either end or filling them up. Several functions
 * work out the part to keep as a view into the text and let keepOnly move it to the front.
 * Shortening needs no buffer size, but the padding functions write `width` bytes and a NUL, for
 * which the caller must have room.
 */
#include "tesk/tools/text.h"

#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstring>

using namespace tesk;

namespace {

constexpr int kMaxCleanedLength = 1023;

/// Makes `part`, which lies inside `text`, all of it.
void keepOnly(char* text, std::string_view part)
{
    // Source and target overlap, so this relies on copyText coping with that.
    copyText(text, std::ssize(part) + 1, part);
}

void removeLineEnds(char* text, std::size_t atMost)
{
    std::size_t length = orEmpty(text).size();
    for (; atMost > 0 && length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'); --atMost)
        text[--length] = '\0';
}

// Stripping zeros would turn "1.50e10" into "1.50e1", so YkStrRemZero leaves such numbers alone.
// An 'e' without digits behind it counts as an exponent too.
bool endsWithExponent(std::string_view number)
{
    const std::size_t letter = number.find_last_of("eE");
    if (letter == kNotFound || letter == 0) return false;
    if (!isAsciiDigit(number[letter - 1]) && number[letter - 1] != '.') return false;

    std::string_view digits = number.substr(letter + 1);
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    return std::all_of(digits.begin(), digits.end(), isAsciiDigit);
}

} // namespace

int YkStrRem(char* text)
{
    if (text) keepOnly(text, trimmed(text));
    return resultOf(text != nullptr);
}

void YkStrRem2(char* text, char** cut, char* saved)
{
    if (!text) return;
    const std::string_view kept = trimmed(text);
    // Copies up to the old end, trailing blanks included, so that the first of them can be saved.
    // "  ab  " becomes "ab" with `*cut` at index 2, and writing `*saved` back there gives "ab  ".
    if (!kept.empty()) keepOnly(text, kept.data());

    char* const end = text + kept.size();
    *cut = *end != '\0' ? end : nullptr;
    *saved = *end;
    *end = '\0';
}

void YkStrRemChar(char* text, char a, char b)
{
    if (!text) return;
    // At the back, a matching byte may be the second half of a longer character, hence the further
    // check there.
    const auto isRemoved = [&](std::size_t index) { return text[index] == a || text[index] == b; };
    std::size_t start = 0;
    std::size_t end = std::strlen(text);
    while (start < end && isRemoved(start)) ++start;
    while (end > start && isRemoved(end - 1) && isSingleByteAt(text, end - 1)) --end;
    keepOnly(text, {text + start, text + end});
}

void YkStrRemLeadChar(char* text, char byte)
{
    const char set[] = {byte, '\0'};
    if (text) keepOnly(text, text + std::strspn(text, set));
}

int YkStrRemZero(char* text)
{
    if (!text) return kFailure;
    std::string_view number = text;
    if (number.find('.') == kNotFound || endsWithExponent(number)) return kOk;

    while (number.size() > 1 && number.back() == '0') number.remove_suffix(1);
    if (number.size() > 1 && number.back() == '.') number.remove_suffix(1);
    text[number.size()] = '\0';
    return kOk;
}

void YkStrRemNL(char* text)
{
    removeLineEnds(text, kNotFound);
}

void YkStrDelRtn(char* text)
{
    removeLineEnds(text, 2);
}

// Removes blanks anywhere in the text, and drops what lies beyond kMaxCleanedLength bytes.
int YkStrClean(char* text)
{
    if (!text) return kFailure;
    *std::remove_if(text, text + cutAt(text, kMaxCleanedLength).size(), isBlank) = '\0';
    return kOk;
}

int YkStrPad(char* text, int width)
{
    return YkStrPadWith(text, width, ' ');
}

int YkStrPadWith(char* text, int width, char fill)
{
    if (!text) return kFailure;
    if (width < 0) return kOk;
    std::fill(text + cutAt(text, width).size(), text + width, fill);
    text[width] = '\0';
    return kOk;
}

int YkStrCenter(const char* text, int width, char* out)
{
    if (!text || !out || width < 1) return kFailure;
    const std::ptrdiff_t spare = width - std::ssize(std::string_view(text));
    const std::ptrdiff_t margin = std::max<std::ptrdiff_t>(spare / 2, 0);

    // For width 10 and "abc", `spare` is 7 and `margin` 3, and YkStrPad adds the last 4 blanks.
    copyText(out + margin, width - margin + 1, text);
    std::fill_n(out, margin, ' ');
    return spare > 0 ? YkStrPad(out, width) : kOk;
}
