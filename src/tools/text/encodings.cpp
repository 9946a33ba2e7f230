#include "tesk/tools/text_encoding.h"

#include "platform/code_page.h"
#include "tesk/tools/text.h"
#include "tools/memory/block.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

using namespace tesk;

namespace {

constexpr int kEscapeLength = 7;

/// A terminated `text`, converted into a new terminated block; null for null and on failure. Only the
/// text's own units go to the converter, since some converters take a NUL as part of what goes before it.
template <typename From, typename To>
Block<To> converted(int (*convert)(unsigned, std::basic_string_view<From>, std::span<To>), unsigned codePage,
                    const From* text)
{
    if (!text) return nullptr;
    const std::basic_string_view<From> units(text);
    const int size = units.empty() ? 0 : convert(codePage, units, {});
    if (size == 0 && !units.empty()) return nullptr;

    Block<To> result = allocate<To>(size + 1);
    if (!result) return nullptr;
    if (size > 0 && convert(codePage, units, {result.get(), static_cast<std::size_t>(size)}) != size)
        return nullptr;
    result[size] = 0;
    return result;
}

/// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when there is none; then
/// `brokenLength` is that of the longest start of a sequence that is there, at least 1.
std::size_t sequenceLength(std::string_view text, std::size_t& brokenLength)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned first = byte(0);
    const std::size_t length = first < 0xC2 ? 0 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : first < 0xF5 ? 4 : 0;
    brokenLength = 1;
    if (length == 0) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        if (index >= text.size()) return 0;
        // The second byte's range also rules out overlong forms, surrogates and codes past U+10FFFF.
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (index == 1) {
            if (first == 0xE0) low = 0xA0;
            if (first == 0xED) high = 0x9F;
            if (first == 0xF0) low = 0x90;
            if (first == 0xF4) high = 0x8F;
        }
        if (byte(index) < low || byte(index) > high) return 0;
        brokenLength = index + 1;
    }
    return length;
}

/// UTF-8 to UTF-16 by the library itself, since some systems' decoders take in the byte after a sequence
/// that breaks off. Each longest part of a broken sequence becomes one U+FFFD, as Windows has it.
int decodeUtf8(unsigned, std::string_view text, std::span<YkWideChar> out)
{
    std::size_t count = 0;
    const auto put = [&](std::uint32_t unit) {
        if (count < out.size()) out[count] = static_cast<YkWideChar>(unit);
        ++count;
    };
    while (!text.empty()) {
        const auto first = static_cast<unsigned char>(text[0]);
        std::size_t brokenLength = 1;
        const std::size_t length = first < 0x80 ? 1 : sequenceLength(text, brokenLength);
        if (length == 0) {
            put(0xFFFD);
            text.remove_prefix(brokenLength);
            continue;
        }
        std::uint32_t code = length == 1 ? first : first & (0x7F >> length);
        for (std::size_t index = 1; index < length; ++index) code = code << 6 | (text[index] & 0x3F);
        if (code < 0x10000) {
            put(code);
        } else {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + (code & 0x3FF));
        }
        text.remove_prefix(length);
    }
    if (!out.empty() && count > out.size()) return 0;
    return static_cast<int>(count);
}

/// The length of the first piece of `text` that ends either with the text or just after a lead byte that
/// no trail byte follows.
std::size_t pieceLength(std::string_view text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!platform::isLeadByte(static_cast<unsigned char>(text[index]))) continue;
        if (index + 1 == text.size() || !platform::isTrailByte(static_cast<unsigned char>(text[index + 1])))
            return index + 1;
        ++index;
    }
    return text.size();
}

/// Text of the multibyte code page into UTF-16. A lead byte that no trail byte follows stands for a
/// character of its own, so that what follows it, a line end say, is read by itself as `YkCharDb2Sb`
/// reads it; system converters would take it in as the second byte of a character.
int toWideByCharacters(unsigned codePage, std::string_view text, std::span<YkWideChar> out)
{
    std::size_t total = 0;
    while (!text.empty()) {
        const std::size_t length = pieceLength(text);
        const std::span<YkWideChar> room = out.empty() ? out : out.subspan(std::min(total, out.size()));
        if (!out.empty() && room.empty()) return 0;
        const int count = platform::toWide(codePage, text.substr(0, length), room);
        if (count == 0) return 0;
        total += static_cast<std::size_t>(count);
        text.remove_prefix(length);
    }
    return static_cast<int>(total);
}

/// The conversion from a code page into UTF-16.
auto toWideFrom(unsigned codePage)
{
    if (codePage == platform::kUtf8CodePage) return decodeUtf8;
    return codePage == platform::multibyteCodePage() ? toWideByCharacters : platform::toWide;
}

Block<char> recoded(const char* text, unsigned from, unsigned to)
{
    const Block<YkWideChar> wide = converted(toWideFrom(from), from, text);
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
    const unsigned codePage = YkLangGetCodePage();
    return handOver(converted(toWideFrom(codePage), codePage, text), out);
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
