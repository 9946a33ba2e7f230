/*
 * Cuts and joins C strings to fit a buffer whose size counts the NUL. Where the middle gives way,
 * blanks are removed first, and a '~' then stands for what is left out. The two functions that
 * join texts build the result in a WorkText and copy it out at the end, so that the output may be
 * the buffer the input came from.
 */
#include "tesk/tools/text.h"

#include "tools/result.h"
#include "tools/text/fixed_text.h"

#include <algorithm>

using namespace tesk;

namespace {

using WorkText = FixedText<512>;

// YkStrTrunc leaves the text alone below this size. At size 4, for example, a head of 3 and the
// '~' would leave no byte for the NUL.
constexpr int kSmallestShortenedSize = 9;
constexpr std::ptrdiff_t kShortestPrefix = 3;
constexpr std::ptrdiff_t kSpareAfterPrefixing = 3; ///< the NUL included

bool fits(std::string_view text, int size)
{
    return std::ssize(text) < size;
}

std::size_t nextCharacterStart(std::string_view text, std::size_t index)
{
    return index < text.size() && !startsCharacter(text.data(), index) ? index + 1 : index;
}

/// How much of `text` stands before the '~' that replaces its middle.
std::size_t headLength(std::string_view text, int size)
{
    std::size_t tilde = findDelimiter(text, "~", 3);
    if (tilde == kNotFound) tilde = findDelimiter(text, "~");

    // Without a '~' in the text, kNotFound becomes a huge number, which the upper bound turns
    // down.
    const auto position = static_cast<double>(tilde);
    // For size 20, a '~' at index 6 to 14 is taken as the cut, so shortening again does not add a
    // second one. Otherwise the head takes 11 bytes, the '~' one and the tail 7.
    const bool isNearMiddle = position > 0.25 * size && position < 0.75 * size;
    return isNearMiddle ? tilde : nextCharacterStart(text, size / 2 + 1);
}

} // namespace

void YkStrTruncAt(char* text, int length)
{
    if (text && length >= 0) text[cutAt(text, length).size()] = '\0';
}

int YkStrTermAt(char* text, int position, int size)
{
    if (!text || size < 1 || position < 0) return kOk;
    if (position < size) {
        text[position] = '\0';
        return kOk;
    }
    // The buffer may be full, without a NUL.
    const char* const end = std::find(text, text + size, '\0');
    text[cutAt({text, end}, size - 1).size()] = '\0';
    return kFailure;
}

void YkStrTruncEnd(char* text, int size, char mark)
{
    if (!text || size < 1 || fits(text, size)) return;
    const bool isMarked = mark != '\0' && size > 1;
    char* end = text + cutAt(text, size - 1 - isMarked).size();
    if (isMarked) *end++ = mark;
    *end = '\0';
}

void YkStrTruncAtDelim(char* text, const char* delimiters)
{
    const std::size_t end = findDelimiter(orEmpty(text), orEmpty(delimiters));
    if (end != kNotFound) text[end] = '\0';
}

void YkStrTrunc(char* text, int size)
{
    if (!text || size < kSmallestShortenedSize || fits(text, size)) return;
    YkStrClean(text);
    if (fits(text, size)) return;

    const std::string_view whole = text;
    const std::size_t head = headLength(whole, size);
    const std::size_t tailRoom = size - 1 - (head + 1);
    const std::size_t tail = nextCharacterStart(whole, whole.size() - tailRoom);
    copyText(text, size, WorkText(whole.substr(0, head), "~", whole.substr(tail)));
}

char* YkStrSuffix(char* text, const char* tail, int size)
{
    if (!text) return text;
    WorkText joined(cutAt(text, WorkText::kSize - 1));
    joined.appendIfFits(orEmpty(tail));
    YkStrTrunc(joined.data(), size);
    copyText(text, size, joined);
    return text;
}

char* YkStrPrefix(const char* prefix, char separator, const char* text, int size, char* out)
{
    const std::string_view joint(&separator, separator != '\0');
    const std::string_view rest = orEmpty(text);
    // Signed, because a long text makes it negative before the clamp raises it to 3. With size 20,
    // a text of 8 bytes and a separator, the prefix may take 20 - 8 - 1 - 3 = 8 bytes.
    const std::ptrdiff_t room = size - std::ssize(rest) - std::ssize(joint) - kSpareAfterPrefixing;

    WorkText joined(
        cutAt(orEmpty(prefix), std::clamp<std::ptrdiff_t>(room, kShortestPrefix, WorkText::kSize - 1)));
    joined.appendIfFits(joint);
    joined.appendIfFits(rest);
    if (out) copyText(out, size, joined);
    return out;
}

void YkStrPrefix2(const char* prefix, char separator, char* text, signed char size)
{
    YkStrPrefix(prefix, separator, text, size, text);
}
