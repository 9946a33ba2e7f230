#include "tesk/tools/text.h"

#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace tesk;

namespace {

/// Callers pass a plain `char` as often as not, so a negative value stands for its byte.
unsigned codeOf(int character)
{
    return character < 0 ? static_cast<unsigned char>(character) : character;
}

template <typename Unit>
bool isOnlySpacing(const Unit* text, int length = std::numeric_limits<int>::max())
{
    for (int index = 0; text && index < length && text[index] != 0; ++index) {
        const Unit unit = text[index];
        if (unit != ' ' && unit != '\t' && unit != '\n' && unit != '\r') return false;
    }
    return true;
}

} // namespace

int YkIsalnum(int character)
{
    return YkIsalpha(character) || YkIsdigit(character);
}

int YkIsalpha(int character)
{
    const auto byte = static_cast<unsigned char>(character);
    return platform::isLeadByte(byte) || platform::isTrailByte(byte) || platform::isLetter(codeOf(character));
}

int YkIsdigit(int character)
{
    return platform::isDigit(codeOf(character));
}

int YkIsspace(int character)
{
    return codeOf(character) < 0x80 && isBlank(static_cast<char>(character));
}

int YkIsprint(int character)
{
    return platform::isPrintable(codeOf(character));
}

int YkIsCharLead(const char* text, int index)
{
    return text && index >= 0 && startsCharacter(text, index);
}

int YkIsCharSglByte(const char* text, int index)
{
    return text && index >= 0 && isSingleByteAt(text, index);
}

int YkCharDb2Sb(unsigned char lead, char trail, unsigned* out)
{
    const auto second = static_cast<unsigned char>(trail);
    const bool isPair = platform::isLeadByte(lead) && platform::isTrailByte(second);
    *out = isPair ? lead << 8 | second : lead;
    return isPair;
}

unsigned YkStrToupper(const char* text, int index)
{
    return text ? platform::upperCase(codeOf(text[index])) : 0;
}

int YkStrIsBlank(const char* text)
{
    return isOnlySpacing(text);
}

int YkStrIsBlankW(const YkWideChar* text)
{
    return isOnlySpacing(text);
}

int YkStrIsBlankN(const char* text, int length)
{
    return isOnlySpacing(text, length);
}

int YkStrIsprint(const char* text)
{
    return text && std::all_of(text, text + std::strlen(text), YkIsprint);
}

char YkStrFirstChar(const char* text)
{
    return text ? *YkStrNextCharCONST(text) : '\0';
}

char YkStrLastChar(const char* text)
{
    const std::string_view visible = trimmed(orEmpty(text));
    return visible.empty() ? '\0' : visible.back();
}

char* YkStrEndChar(char* text)
{
    const std::size_t last = orEmpty(text).find_last_not_of(kBlanks);
    return last == kNotFound ? text : text + last;
}

char* YkStrNextChar(char* text)
{
    return const_cast<char*>(YkStrNextCharCONST(text));
}

const char* YkStrNextCharCONST(const char* text)
{
    while (text && isBlank(*text)) ++text;
    return text;
}

int YkStrCnt(const char* text, char stop, char end)
{
    const char stops[] = {stop, end};
    const std::string_view whole = orEmpty(text);
    const std::string_view counted = whole.substr(0, findDelimiter(whole, {stops, 2}));
    return static_cast<int>(std::ssize(counted) - std::count_if(counted.begin(), counted.end(), isBlank));
}
