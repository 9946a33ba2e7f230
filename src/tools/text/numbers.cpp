/*
 * Tells whether a text is a number, and converts numbers to and from decimal and hexadecimal text.
 * The tests rest on how far `strtod` reads, and the hexadecimal readers share `hexDigitValue`,
 * which does not reject other bytes. Decimal output goes through `YkSprintf`, so its format checks
 * and its cutting apply here too.
 */
#include "tesk/tools/text_parsing.h"

#include "tesk/tools/text.h"
#include "tools/result.h"
#include "tools/text/fixed_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tesk;

namespace {

/// How many bytes of `text` the runtime reads as a number.
std::size_t numberLength(const char* text)
{
    // Without a number `strtod` sets `end` back to `text`, which makes the length 0. Blanks before
    // a number count towards it.
    char* end = nullptr;
    if (text) std::strtod(text, &end);
    return text ? end - text : 0;
}

/// A byte that is no hexadecimal digit gets the value that its distance from the letters gives.
int hexDigitValue(char byte)
{
    if (isAsciiDigit(byte)) return byte - '0';
    return byte - (byte < 'a' ? 'A' : 'a') + 10;
}

} // namespace

int YkStrIsConst(const char* text)
{
    const std::size_t length = numberLength(text);
    // The number has to reach the terminator, so "12" passes while "12 " and an empty text do not.
    return length > 0 && text[length] == '\0';
}

int YkStrIsInt(const char* text)
{
    const std::string_view digits = orEmpty(text);
    // The result is the number itself, so "0" gives 0 just as "-5" does, whose sign is no digit.
    return std::all_of(digits.begin(), digits.end(), isAsciiDigit) ? leadingInt(digits) : 0;
}

int YkStrType(const char* text)
{
    if (numberLength(text) == 0) return 0;
    return std::strpbrk(text, ".e") ? 2 : 1;
}

int YkStrIsHex(char* text)
{
    if (!text) return 0;
    // The length and the decimal reading are taken before `YkStrHexToDbl` hands the writable text
    // to `YkStrRem`.
    const std::size_t length = std::strlen(text);
    const double decimal = std::strtod(text, nullptr);
    const double hexadecimal = YkStrHexToDbl(text);

    if (text[0] == '0' || std::strpbrk(text, "abcdefABCDEF")) return 1;
    // Plain digits are judged by size: "12345678901" has 11 and exceeds 32 bits, so it counts as
    // hexadecimal, while 10 digits or fewer do not.
    return length >= 13 || (length >= 11 && (decimal > UINT32_MAX || hexadecimal > UINT32_MAX));
}

double YkStrHexToDbl(char* text)
{
    YkStrRem(text);
    double value = 0;
    int exponent = 0;
    // Runs from the last digit to the first, each worth 4 bits more: "1F" adds 15 and then 1 * 16,
    // which gives 31.
    for (std::size_t index = orEmpty(text).size(); index-- > 0; exponent += 4)
        value += std::ldexp(hexDigitValue(text[index]), exponent);
    return value;
}

unsigned YkStrHexToInt(const char* text)
{
    unsigned value = 0;
    for (const char digit : trimmed(orEmpty(text))) value = value * 16 + hexDigitValue(digit);
    return value;
}

int YkStrDblToHex(double value, char* out)
{
    if (value > 0 && std::isfinite(value)) {
        // Scaling by powers of 16 is exact, so each round takes one digit off and the rest reaches 0.
        int wholeDigits = value < 1 ? 0 : std::ilogb(value) / 4 + 1;
        // 255 has `ilogb` 7, so two whole digits: it is scaled to 0.99609375, and two rounds give
        // "FF". Counting `wholeDigits` keeps the zeros of 256, "100". Digits of a fraction follow
        // without a point.
        for (double rest = std::ldexp(value, -4 * wholeDigits); wholeDigits > 0 || rest > 0; --wholeDigits) {
            double digit = 0;
            rest = std::modf(rest * 16, &digit);
            *out++ = kHexDigits[static_cast<int>(digit)];
        }
    }
    *out = '\0';
    return kOk;
}

int YkStrIntToHex(unsigned value, char* out)
{
    constexpr int kLongest = sizeof "0FFFFFFFF";
    // As a signed number, a value with its top bit set is also below 16, so 5 gives "05" and
    // 0xFFFFFFFF gives "0FFFFFFFF". That longest text sets the 10 bytes `out` must hold.
    const bool hasLeadingZero = value != 0 && static_cast<std::int32_t>(value) < 16;
    std::snprintf(out, kLongest, "%s%X", hasLeadingZero ? "0" : "", value);
    return kOk;
}

char* YkStrDbl(double value)
{
    // The buffer is shared by all calls, so the next one overwrites the text returned before.
    static char text[64];
    YkSprintf(text, sizeof text, "%g", value);
    return text;
}

char* YkStrInt(int value)
{
    static char text[32];
    YkSprintf(text, sizeof text, "%d", value);
    return text;
}

int YkStrCvtNum(double value, int decimals, int size, char* out)
{
    char rounded[1024];
    // The cap keeps a large `decimals` below the precision that `YkSprintf` refuses. Reading the
    // rounded text back lets "%g" drop trailing zeros: 2.5 with two decimals becomes "2.50" and
    // then "2.5".
    YkSprintf(rounded, sizeof rounded, "%.*f", std::min<int>(decimals, sizeof rounded), value);
    YkSprintf(out, size, "%g", std::strtod(rounded, nullptr));
    return kOk;
}

void YkStrAddVal(char* buffer, int size, double value, int decimals, char unit)
{
    if (!buffer) return;
    char formatted[32];
    YkSprintf(formatted, sizeof formatted, "%g", value);

    const std::string_view number = formatted;
    std::string_view mantissa = number.substr(0, number.find('e'));
    const std::string_view exponent = number.substr(mantissa.size());
    // Decimals are cut, not rounded, and the exponent is put back afterwards: "1.23457e+06" with
    // two decimals and the unit K appends "1.23e+06K".
    if (const std::size_t point = mantissa.find('.'); point != kNotFound)
        mantissa = mantissa.substr(0, point + 1 + std::max(decimals, 0));

    const std::ptrdiff_t used = std::ssize(std::string_view(buffer));
    copyText(buffer + used, size - used, FixedText<64>(mantissa, exponent, std::string_view(&unit, 1)));
}
