#include "tesk/tools/text_encoding.h"

#include "platform/code_page.h"
#include "tesk/tools/text.h"
#include "tools/memory/block.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

using namespace tesk;

namespace {

constexpr int kEscapeLength = 7;

/// A terminated `text`, converted into a new block; null for null and on failure.
template <typename From, typename To>
Block<To> converted(int (*convert)(unsigned, std::basic_string_view<From>, std::span<To>), unsigned codePage,
                    const From* text)
{
    if (!text) return nullptr;
    const std::basic_string_view<From> withEnd(text, std::char_traits<From>::length(text) + 1);
    const int size = convert(codePage, withEnd, {});
    if (size == 0) return nullptr;

    Block<To> result = allocate<To>(size);
    if (result && convert(codePage, withEnd, {result.get(), static_cast<std::size_t>(size)}) == 0)
        result.reset();
    return result;
}

Block<char> recoded(const char* text, unsigned from, unsigned to)
{
    const Block<YkWideChar> wide = converted(platform::toWide, from, text);
    return converted(platform::fromWide, to, wide.get());
}

template <typename Unit>
int handOver(Block<Unit> text, Unit** out)
{
    if (!text) return kFailure;
    *out = text.release();
    return kOk;
}

/// The unit that an escape at the start of the terminated `text` names, or -1.
template <typename Unit>
int escapedUnit(const Unit* text)
{
    if (text[0] != '\\' || (text[1] != 'U' && text[1] != 'u') || text[2] != '+') return -1;
    int unit = 0;
    for (int index = 3; index < kEscapeLength; ++index) {
        if (text[index] < '0' || text[index] > 'f') return -1;
        const std::size_t digit = kHexDigits.find(asciiUpper(static_cast<char>(text[index])));
        if (digit == kNotFound) return -1;
        unit = unit * 16 + static_cast<int>(digit);
    }
    return unit;
}

// Each of these appends the translation of what starts `text`, and tells how many units that was.

int readCodePage(const char* text, std::vector<YkWideChar>& out)
{
    const auto first = static_cast<unsigned char>(text[0]);
    unsigned code = first;
    YkWideChar unit = 0;
    const int size = first >= 0x80 && YkCharDb2Sb(first, text[1], &code) ? 2 : 1;
    const bool isConverted =
        first >= 0x80 && platform::toWide(YkLangGetCodePage(), {text, text + size}, {&unit, 1}) && unit != 0;
    out.push_back(isConverted ? unit : static_cast<YkWideChar>(code));
    return size;
}

int readUnit(const YkWideChar* text, std::vector<YkWideChar>& out)
{
    out.push_back(*text);
    return 1;
}

template <auto readOther, typename Unit>
int readEscapeOr(const Unit* text, std::vector<YkWideChar>& out)
{
    const int unit = escapedUnit(text);
    if (unit < 0) return readOther(text, out);
    out.push_back(static_cast<YkWideChar>(unit));
    return kEscapeLength;
}

int writeEscaped(const YkWideChar* text, std::vector<char>& out)
{
    if (*text < 0x80) {
        out.push_back(static_cast<char>(*text));
    } else {
        for (const char byte : {'\\', 'U', '+'}) out.push_back(byte);
        for (const int shift : {12, 8, 4, 0}) out.push_back(kHexDigits[*text >> shift & 0xF]);
    }
    return 1;
}

template <typename From, typename To>
std::vector<To> translated(const From* text, int length, int (*step)(const From*, std::vector<To>&))
{
    return unlessOutOfMemory(std::vector<To>(), [&] {
        std::vector<To> out;
        for (std::int64_t index = 0; text && index < length && text[index] != 0;)
            index += step(text + index, out);
        out.push_back(0);
        return out;
    });
}

} // namespace

unsigned YkLangGetCodePage()
{
    if (const unsigned codePage = platform::multibyteCodePage()) return codePage;
    if (const unsigned codePage = platform::systemCodePage()) return codePage;
    return platform::kWesternCodePage;
}

int YkStrFromUTF8(const char* utf8, char** out)
{
    return handOver(recoded(utf8, platform::kUtf8CodePage, YkLangGetCodePage()), out);
}

int YkStrFromUTF16(const YkWideChar* utf16, char** out)
{
    return handOver(converted(platform::fromWide, YkLangGetCodePage(), utf16), out);
}

int YkStrToUTF8(const char* text, char** out)
{
    return handOver(recoded(text, YkLangGetCodePage(), platform::kUtf8CodePage), out);
}

int YkStrToUTF16(const char* text, YkWideChar** out)
{
    return handOver(converted(platform::toWide, YkLangGetCodePage(), text), out);
}

void YkMultiByteToWideChar(const char* text, int length, std::vector<YkWideChar>& out)
{
    out = translated(text, length, readEscapeOr<readCodePage, char>);
}

void YkWideCharToMultiByte(const YkWideChar* text, int length, std::vector<char>& out)
{
    out = translated(text, length, writeEscaped);
}

void YkWideCharParseCIF(const YkWideChar* text, int length, std::vector<YkWideChar>& out)
{
    out = translated(text, length, readEscapeOr<readUnit, YkWideChar>);
}

std::string YkStrFromCIFStr(const char* text)
{
    std::vector<YkWideChar> wide;
    YkMultiByteToWideChar(text, YkStrByteLen(text), wide);
    const Block<char> narrow =
        converted(platform::fromWide, YkLangGetCodePage(), wide.empty() ? nullptr : wide.data());
    return unlessOutOfMemory(std::string(), [&] { return std::string(orEmpty(narrow.get())); });
}

int YkSurrogateToUTF32(YkWideChar first, YkWideChar second, std::uint32_t* out)
{
    const std::uint32_t high = first - 0xD800u;
    const std::uint32_t low = second - 0xDC00u;
    const bool isPair = high < 0x400 && low < 0x400;
    *out = isPair ? 0x10000 + (high << 10 | low) : first;
    return isPair;
}

int YkValidOption(int value, const int* options)
{
    for (; options && *options != 0; ++options)
        if (*options == value) return 1;
    return 0;
}
