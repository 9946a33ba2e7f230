#include "tesk/tools/text_parsing.h"

#include "tesk/tools/text.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace tesk;

namespace {

constexpr std::size_t kMaxBytesBeforeDelimiter = 99;

const char* nextBlank(const char* text)
{
    while (*text != '\0' && !isBlank(*text)) ++text;
    return text;
}

const char* endOfDigits(const char* text)
{
    while (isAsciiDigit(*text)) ++text;
    return text;
}

bool isAtDelimiter(const char* text, const char* cursor, char a, char b)
{
    return text && (*cursor == a || *cursor == b) && isSingleByteAt(text, cursor - text);
}

} // namespace

char* YkStrElem(const char* text, int number)
{
    static char word[256];
    const char* start = text && number >= 1 ? YkStrNextCharCONST(text) : "";
    for (; number > 1 && *start != '\0'; --number) start = YkStrNextCharCONST(nextBlank(start));
    copyText(word, sizeof word, {start, nextBlank(start)});
    return word;
}

int YkStrElemIs(const char* text, const char* word, int number)
{
    return YkStrSame(YkStrElem(text, number), word);
}

char* YkStrNext(const char* text, int* restart, int* position)
{
    if (!text) return nullptr;
    if (std::exchange(*restart, 0) != 0) *position = 0;
    while (text[*position] != '\0') {
        const int index = (*position)++;
        if (isSingleByteAt(text, index)) return const_cast<char*>(text + index);
    }
    return nullptr;
}

char* YkStrPrev(const char* text, int* restart, int* position)
{
    if (!text) return nullptr;
    if (std::exchange(*restart, 0) != 0) *position = static_cast<int>(std::strlen(text)) - 1;
    while (*position >= 0) {
        const int index = (*position)--;
        if (isSingleByteAt(text, index)) return const_cast<char*>(text + index);
    }
    return nullptr;
}

void YkStrMovePtr(const char* text, char** cursor, char a, char b)
{
    while (**cursor != '\0' && !isAtDelimiter(text, *cursor, a, b)) ++*cursor;
}

int YkStrMovePtrRev(const char* text, char** cursor, char a, char b)
{
    if (text && *cursor >= text) {
        while (*cursor > text && !isAtDelimiter(text, *cursor, a, b)) --*cursor;
        return isAtDelimiter(text, *cursor, a, b);
    }
    *cursor = const_cast<char*>(text);
    return 0;
}

char* YkStrCpyTo(char* buffer, const char* source, char stop, int size)
{
    if (!buffer || !source) return nullptr;
    const char stops[] = {stop, '\0'};
    const std::string_view field(source, std::strcspn(source, stops));
    const bool isStopped = source[field.size()] != '\0';
    return copyBytes(buffer, size, field) && isStopped ? const_cast<char*>(source + field.size() + 1)
                                                       : nullptr;
}

int YkStrSkipBlank(char** cursor)
{
    *cursor = YkStrNextChar(*cursor);
    return kOk;
}

int YkStrSkipToBlank(char** cursor)
{
    *cursor = const_cast<char*>(nextBlank(*cursor));
    return **cursor != '\0';
}

int YkStrNextInt(char** cursor)
{
    const std::string_view digits(*cursor, endOfDigits(*cursor));
    *cursor += digits.size();
    return leadingInt(digits);
}

const char* YkStrNextIntCONST(const char* text, int* out)
{
    *out = leadingInt(orEmpty(text));
    return text ? endOfDigits(text) : nullptr;
}

int YkStrPreDelimToInt(const char* text, const char* delimiter, int* out)
{
    if (!text || !delimiter || !out) return kFailure;
    const std::size_t length = findDelimiter(text, {delimiter, 1});
    if (length > kMaxBytesBeforeDelimiter) return kFailure;
    *out = leadingInt({text, length});
    return kOk;
}

int YkStrPos(const char* text, const char* position)
{
    return text ? 1 + countCharacters({text, std::max(text, position)}) : 0;
}
