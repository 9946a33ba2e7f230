#include "platform/code_page.h"

#include <clocale>
#include <mbctype.h>
#include <mbstring.h>
#include <windows.h>

namespace tesk::platform {

unsigned multibyteCodePage()
{
    return _getmbcp();
}

unsigned systemCodePage()
{
    return GetACP();
}

const char* currentLocale()
{
    return std::setlocale(LC_ALL, nullptr);
}

const char* setLocale(const char* name)
{
    return std::setlocale(LC_ALL, name);
}

void useCodePageOfLocale()
{
    _setmbcp(_MB_CP_LOCALE);
}

bool isLeadByte(unsigned char byte)
{
    return _ismbblead(byte) != 0;
}

bool isTrailByte(unsigned char byte)
{
    return _ismbbtrail(byte) != 0;
}

bool isLetter(unsigned character)
{
    return _ismbcalpha(character) != 0;
}

bool isDigit(unsigned character)
{
    return _ismbcdigit(character) != 0;
}

bool isPrintable(unsigned character)
{
    return _ismbcprint(character) != 0;
}

unsigned upperCase(unsigned character)
{
    return _mbctoupper(character);
}

int toWide(unsigned codePage, std::string_view text, std::span<YkWideChar> out)
{
    const DWORD flags = codePage == kUtf8CodePage ? 0 : MB_PRECOMPOSED;
    return MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), out.data(),
                               static_cast<int>(out.size()));
}

int fromWide(unsigned codePage, WideView text, std::span<char> out)
{
    return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                               static_cast<int>(out.size()), nullptr, nullptr);
}

} // namespace tesk::platform
