#include "tesk/tools/text.h"

#include "tools/memory/block.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstring>

using namespace tesk;

int YkStrCpy(char* buffer, const char* source, int size)
{
    if (buffer == source) return kOk;
    return resultOf(buffer && copyText(buffer, size, orEmpty(source)) && source);
}

int YkStrCat(char* buffer, const char* source, int size)
{
    if (!buffer || !source) return kFailure;
    const std::ptrdiff_t used = std::ssize(std::string_view(buffer));
    const std::string_view piece = source;
    return resultOf(used + std::ssize(piece) < size && copyText(buffer + used, size - used, piece));
}

void YkStrsCat(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
               char* buffer, int size)
{
    if (!buffer || size < 1) return;
    buffer[0] = '\0';
    for (const char* piece : {a, b, c, d, e, f}) YkStrCat(buffer, piece, size);
}

int YkStrDup(const char* text, char** out)
{
    if (!text || !out) return kFailure;
    return YkMemDup(YkStrByteLen(text), text, reinterpret_cast<void**>(out));
}

char* YkStrApnd(int newlines, int blanks, const char* text, char** buffer)
{
    const std::string_view piece = orEmpty(text);
    const std::int64_t used = std::ssize(orEmpty(*buffer));
    if (!resize(*buffer, used + std::max(blanks, 0) + std::ssize(piece) + std::max(newlines, 0) + 1))
        return nullptr;

    char* end = std::fill_n(*buffer + used, blanks, ' ');
    end = std::copy(piece.begin(), piece.end(), end);
    *std::fill_n(end, newlines, '\n') = '\0';
    return *buffer + used;
}

int YkStrByteLen(const char* text)
{
    return text ? static_cast<int>(std::strlen(text) + 1) : 0;
}

int YkStrlen(const char* text)
{
    return countCharacters(orEmpty(text));
}

int YkStrSizeOkay(const char* text, int length)
{
    return std::ssize(orEmpty(text)) <= std::max(length, 0);
}
