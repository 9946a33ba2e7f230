#include "platform/code_page.h"

#include "platform/posix/johab.h"
#include "platform/posix/system_converter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <type_traits>

namespace tesk::platform {
namespace {

struct ByteRange {
    unsigned char first = 1;
    unsigned char last = 0;
};

struct DoubleByteCodePage {
    unsigned number;
    ByteRange leads[3];
    ByteRange trails[3];
    /// What a character that the page does not define becomes.
    YkWideChar defaultUnit = '?';
};

constexpr YkWideChar kKatakanaMiddleDot = 0x30FB;
constexpr unsigned kJohab = 1361;

constexpr DoubleByteCodePage kDoubleByteCodePages[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}, kKatakanaMiddleDot},
    {936, {{0x81, 0xFE}}, {{0x40, 0xFE}}},
    {949, {{0x81, 0xFE}}, {{0x41, 0xFE}}},
    {950, {{0x81, 0xFE}}, {{0x40, 0x7E}, {0xA1, 0xFE}}},
    {1361, {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}, {{0x31, 0x7E}, {0x81, 0xFE}}},
};

/// A byte of a code page that iconv leaves undefined and the system's own conversion defines.
struct SpareByte {
    unsigned codePage;
    unsigned char byte;
    YkWideChar unit;
};

// Taken from the system's own tables. A single-byte page gives a gap the C1 control of its number or a
// private-use code; 875 gives all its gaps the substitute control, which goes back as the page's own
// substitute byte; and iconv lacks the vertical line 0x6A of 875 and a Hebrew point at 0xCA of 1255. A
// double-byte page gives a single byte that begins no character its own number when it is 0x80 (up to
// 0x83 in 1361), and the private-use codes in order otherwise.
constexpr SpareByte kSpareBytes[] = {
    // clang-format off
    {857, 0xD5, 0xF8BB}, {857, 0xE7, 0xF8BC}, {857, 0xF2, 0xF8BD},
    {864, 0x9B, 0x009B}, {864, 0x9C, 0x009C}, {864, 0x9F, 0x009F}, {864, 0xA6, 0xF8BE},
    {864, 0xA7, 0xF8BF}, {864, 0xFF, 0xF8C0},
    {869, 0x80, 0x0080}, {869, 0x81, 0x0081}, {869, 0x82, 0x0082}, {869, 0x83, 0x0083},
    {869, 0x84, 0x0084}, {869, 0x85, 0x0085}, {869, 0x87, 0x0087}, {869, 0x93, 0x0093},
    {869, 0x94, 0x0094},
    {874, 0x81, 0x0081}, {874, 0x82, 0x0082}, {874, 0x83, 0x0083}, {874, 0x84, 0x0084},
    {874, 0x86, 0x0086}, {874, 0x87, 0x0087}, {874, 0x88, 0x0088}, {874, 0x89, 0x0089},
    {874, 0x8A, 0x008A}, {874, 0x8B, 0x008B}, {874, 0x8C, 0x008C}, {874, 0x8D, 0x008D},
    {874, 0x8E, 0x008E}, {874, 0x8F, 0x008F}, {874, 0x90, 0x0090}, {874, 0x98, 0x0098},
    {874, 0x99, 0x0099}, {874, 0x9A, 0x009A}, {874, 0x9B, 0x009B}, {874, 0x9C, 0x009C},
    {874, 0x9D, 0x009D}, {874, 0x9E, 0x009E}, {874, 0x9F, 0x009F}, {874, 0xDB, 0xF8C1},
    {874, 0xDC, 0xF8C2}, {874, 0xDD, 0xF8C3}, {874, 0xDE, 0xF8C4}, {874, 0xFC, 0xF8C5},
    {874, 0xFD, 0xF8C6}, {874, 0xFE, 0xF8C7}, {874, 0xFF, 0xF8C8},
    {875, 0x6A, 0x007C}, {875, 0xDC, 0x001A}, {875, 0xE1, 0x001A}, {875, 0xEC, 0x001A},
    {875, 0xED, 0x001A}, {875, 0xFC, 0x001A}, {875, 0xFD, 0x001A},
    {1250, 0x81, 0x0081}, {1250, 0x83, 0x0083}, {1250, 0x88, 0x0088}, {1250, 0x90, 0x0090},
    {1250, 0x98, 0x0098},
    {1251, 0x98, 0x0098},
    {1252, 0x81, 0x0081}, {1252, 0x8D, 0x008D}, {1252, 0x8F, 0x008F}, {1252, 0x90, 0x0090},
    {1252, 0x9D, 0x009D},
    {1253, 0x81, 0x0081}, {1253, 0x88, 0x0088}, {1253, 0x8A, 0x008A}, {1253, 0x8C, 0x008C},
    {1253, 0x8D, 0x008D}, {1253, 0x8E, 0x008E}, {1253, 0x8F, 0x008F}, {1253, 0x90, 0x0090},
    {1253, 0x98, 0x0098}, {1253, 0x9A, 0x009A}, {1253, 0x9C, 0x009C}, {1253, 0x9D, 0x009D},
    {1253, 0x9E, 0x009E}, {1253, 0x9F, 0x009F}, {1253, 0xAA, 0xF8F9}, {1253, 0xD2, 0xF8FA},
    {1253, 0xFF, 0xF8FB},
    {1254, 0x81, 0x0081}, {1254, 0x8D, 0x008D}, {1254, 0x8E, 0x008E}, {1254, 0x8F, 0x008F},
    {1254, 0x90, 0x0090}, {1254, 0x9D, 0x009D}, {1254, 0x9E, 0x009E},
    {1255, 0x81, 0x0081}, {1255, 0x8A, 0x008A}, {1255, 0x8C, 0x008C}, {1255, 0x8D, 0x008D},
    {1255, 0x8E, 0x008E}, {1255, 0x8F, 0x008F}, {1255, 0x90, 0x0090}, {1255, 0x9A, 0x009A},
    {1255, 0x9C, 0x009C}, {1255, 0x9D, 0x009D}, {1255, 0x9E, 0x009E}, {1255, 0x9F, 0x009F},
    {1255, 0xCA, 0x05BA}, {1255, 0xD9, 0xF88D}, {1255, 0xDA, 0xF88E}, {1255, 0xDB, 0xF88F},
    {1255, 0xDC, 0xF890}, {1255, 0xDD, 0xF891}, {1255, 0xDE, 0xF892}, {1255, 0xDF, 0xF893},
    {1255, 0xFB, 0xF894}, {1255, 0xFC, 0xF895}, {1255, 0xFF, 0xF896},
    {1257, 0x81, 0x0081}, {1257, 0x83, 0x0083}, {1257, 0x88, 0x0088}, {1257, 0x8A, 0x008A},
    {1257, 0x8C, 0x008C}, {1257, 0x90, 0x0090}, {1257, 0x98, 0x0098}, {1257, 0x9A, 0x009A},
    {1257, 0x9C, 0x009C}, {1257, 0x9F, 0x009F}, {1257, 0xA1, 0xF8FC}, {1257, 0xA5, 0xF8FD},
    {1258, 0x81, 0x0081}, {1258, 0x8A, 0x008A}, {1258, 0x8D, 0x008D}, {1258, 0x8E, 0x008E},
    {1258, 0x8F, 0x008F}, {1258, 0x90, 0x0090}, {1258, 0x9A, 0x009A}, {1258, 0x9D, 0x009D},
    {1258, 0x9E, 0x009E},
    {932, 0x80, 0x0080}, {932, 0xA0, 0xF8F0}, {932, 0xFD, 0xF8F1}, {932, 0xFE, 0xF8F2},
    {932, 0xFF, 0xF8F3},
    {936, 0xFF, 0xF8F5},
    {949, 0x80, 0x0080}, {949, 0xFF, 0xF8F7},
    {950, 0x80, 0x0080}, {950, 0xFF, 0xF8F8},
    {1361, 0x80, 0x0080}, {1361, 0x81, 0x0081}, {1361, 0x82, 0x0082}, {1361, 0x83, 0x0083},
    {1361, 0xD4, 0xF8EC}, {1361, 0xD5, 0xF8ED}, {1361, 0xD6, 0xF8EE}, {1361, 0xD7, 0xF8EF},
    {1361, 0xDF, 0xF8F0}, {1361, 0xFA, 0xF8F1}, {1361, 0xFB, 0xF8F2}, {1361, 0xFC, 0xF8F3},
    {1361, 0xFD, 0xF8F4}, {1361, 0xFE, 0xF8F5}, {1361, 0xFF, 0xF8F6},
    // clang-format on
};

const DoubleByteCodePage* doubleByteCodePage(unsigned number)
{
    for (const DoubleByteCodePage& page : kDoubleByteCodePages)
        if (page.number == number) return &page;
    return nullptr;
}

bool isIn(std::span<const ByteRange> ranges, char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const ByteRange& range) { return range.first <= value && value <= range.last; });
}

/// A byte that the system's tables and iconv's give different codes. The system's code goes back to it.
struct RemappedByte {
    unsigned codePage;
    unsigned char byte;
    YkWideChar unit;
};

constexpr RemappedByte kRemappedBytes[] = {
    {864, 0x25, 0x0025},  {875, 0x74, 0x00A0},  {875, 0xDD, 0x0387},   {1026, 0x9D, 0x00B8},
    {1026, 0xBC, 0x00AF}, {1361, 0x5C, 0x005C}, {10007, 0xB6, 0x2202},
};

/// The pages whose letters iconv joins with the marks after them; the system keeps the two apart.
constexpr unsigned kComposingCodePages[] = {1255, 1258};

struct CodePage {
    unsigned number = kWesternCodePage;
    std::array<bool, 256> isLead{};
    std::array<bool, 256> isTrail{};
} current;

void mark(std::array<bool, 256>& bytes, std::span<const ByteRange> ranges)
{
    for (const ByteRange& range : ranges)
        for (int byte = range.first; byte <= range.last; ++byte) bytes[byte] = true;
}

enum class Direction { ToWide, FromWide };

/// The system's converter between a code page and UTF-16, corrected where it reads otherwise than
/// Windows, and going on past what cannot be converted, as Windows does.
class Converter {
public:
    Converter(unsigned codePage, Direction direction)
        : codePage_(codePage), direction_(direction), system_(codePage, direction == Direction::ToWide),
          composes_(std::ranges::find(kComposingCodePages, codePage) != std::end(kComposingCodePages))
    {
        const auto* first = std::ranges::find(kRemappedBytes, codePage, &RemappedByte::codePage);
        const auto* last = std::find_if(first, std::end(kRemappedBytes), [&](const RemappedByte& remapped) {
            return remapped.codePage != codePage;
        });
        remapped_ = {first, last};
    }

    bool isOpen() const { return system_.isOpen(); }

    template <typename From, typename To>
    int convert(std::basic_string_view<From> text, std::span<To> out)
    {
        if (!isOpen()) return 0;
        out_ = reinterpret_cast<char*>(out.data());
        room_ = out.size_bytes();
        total_ = 0;
        while (!text.empty()) {
            const std::size_t length = runLength(text);
            const std::string_view special = specialAt(text);
            if (special.empty())
                convertRun(text.substr(0, length));
            else
                emit(special);
            text.remove_prefix(length);
        }
        return out.empty() || total_ <= room_ ? static_cast<int>(total_ / sizeof(To)) : 0;
    }

private:
    void emit(std::string_view bytes)
    {
        if (total_ + bytes.size() <= room_) std::copy(bytes.begin(), bytes.end(), out_ + total_);
        total_ += bytes.size();
    }

    /// What the system gives the character that starts `text` where iconv gives something else; empty for
    /// the rest.
    template <typename From>
    std::string_view specialAt(std::basic_string_view<From> text)
    {
        const auto unit = static_cast<std::make_unsigned_t<From>>(text[0]);
        for (const RemappedByte& remapped : remapped_) {
            if (sizeof(From) == 1 && remapped.byte == unit) return keep(remapped.unit);
            if (sizeof(From) == 2 && remapped.unit == unit) return keep(remapped.byte);
        }
        if (codePage_ != kJohab) return {};
        if constexpr (sizeof(From) == 1) {
            if (characterLength<From>(text.data(), text.size()) == 2)
                if (const YkWideChar wide = johabToWide(unit << 8 | static_cast<unsigned char>(text[1])))
                    return keep(wide);
        } else if (const unsigned code = johabFromWide(unit)) {
            if (code < 0x100) return keep(static_cast<unsigned char>(code));
            special_[0] = static_cast<char>(code >> 8);
            special_[1] = static_cast<char>(code);
            return {special_, 2};
        }
        return {};
    }

    std::string_view keep(YkWideChar unit)
    {
        std::memcpy(special_, &unit, sizeof unit);
        return {special_, sizeof unit};
    }

    std::string_view keep(unsigned char byte)
    {
        special_[0] = static_cast<char>(byte);
        return {special_, 1};
    }

    /// The units at the start of `text` that iconv may take together: one special character, one
    /// character of a page that composes, or what comes before the next special one.
    template <typename From>
    std::size_t runLength(std::basic_string_view<From> text)
    {
        const auto lengthAt = [&](std::size_t index) {
            return characterLength<From>(text.data() + index, text.size() - index);
        };
        if (composes_ && sizeof(From) == 1) return lengthAt(0);
        if (remapped_.empty() && codePage_ != kJohab) return text.size();
        if (!specialAt(text).empty()) return lengthAt(0);
        std::size_t length = 0;
        while (length < text.size() && specialAt(text.substr(length)).empty()) length += lengthAt(length);
        return std::min(length, text.size());
    }

    /// iconv over the whole of `text`, going on past what it cannot convert.
    template <typename From>
    void convertRun(std::basic_string_view<From> text)
    {
        auto* input = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        std::size_t inputLeft = text.size() * sizeof(From);
        // One call of iconv into a chunk; the error at which it stopped, 0 when it did not.
        const auto pass = [&](char** from, std::size_t* fromLeft) {
            alignas(YkWideChar) char chunk[4096];
            char* output = chunk;
            std::size_t room = sizeof chunk;
            const int error = system_.convert(from, fromLeft, &output, &room);
            emit({chunk, output});
            return error;
        };
        for (bool finished = false; !finished;) {
            finished = inputLeft == 0; // a last round flushes what the converter holds back
            const char* const start = input;
            const int error = finished ? pass(nullptr, nullptr) : pass(&input, &inputLeft);
            if (finished || error == 0 || error == E2BIG) continue;

            pass(nullptr, nullptr);
            const std::size_t units = inputLeft / sizeof(From);
            std::make_unsigned_t<From> unit = 0;
            if (units > 0) std::memcpy(&unit, input, sizeof unit);
            const bool tookTheBadOne =
                input != start &&
                (units == 0 || converts(std::basic_string_view<From>(
                                   reinterpret_cast<const From*>(input),
                                   characterLength<From>(reinterpret_cast<const From*>(input), units))));
            if (tookTheBadOne) {
                // Some of glibc's tables take in a sequence that they then call invalid, and stop after
                // it: what it stood for goes out, and the input goes on where iconv left it.
                emit(replacement());
                continue;
            }
            // A lead byte, with the trail byte after it if there is one, stands for one character that
            // the page lacks.
            const std::size_t length = characterLength<From>(reinterpret_cast<const From*>(input), units);
            emit(isLead<From>(unit) ? replacement() : substitute(unit));
            input += length * sizeof(From);
            inputLeft -= length * sizeof(From);
        }
    }

    /// The number of units of the character that starts `text`, which holds `units` of them.
    template <typename From>
    std::size_t characterLength(const From* text, std::size_t units) const
    {
        const DoubleByteCodePage* page = doubleByteCodePage(codePage_);
        if (sizeof(From) != 1 || units < 2 || !page) return 1;
        return isIn(page->leads, static_cast<char>(text[0])) && isIn(page->trails, static_cast<char>(text[1]))
                   ? 2
                   : 1;
    }

    template <typename From>
    bool isLead(unsigned unit) const
    {
        const DoubleByteCodePage* page = doubleByteCodePage(codePage_);
        return sizeof(From) == 1 && page && isIn(page->leads, static_cast<char>(unit));
    }

    /// Whether iconv takes `text` alone without an error.
    template <typename From>
    bool converts(std::basic_string_view<From> text)
    {
        alignas(YkWideChar) char chunk[64];
        char* output = chunk;
        std::size_t room = sizeof chunk;
        system_.convert(nullptr, nullptr, &output, &room);
        auto* input = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        std::size_t inputLeft = text.size() * sizeof(From);
        output = chunk;
        room = sizeof chunk;
        const bool isConverted = system_.convert(&input, &inputLeft, &output, &room) == 0;
        output = chunk;
        room = sizeof chunk;
        system_.convert(nullptr, nullptr, &output, &room);
        return isConverted;
    }

    /// What stands for the unit of the input at which iconv stopped: a spare byte's code, else the
    /// replacement.
    std::string_view substitute(unsigned unit)
    {
        for (const SpareByte& spare : kSpareBytes) {
            if (spare.codePage != codePage_) continue;
            if (direction_ == Direction::FromWide && spare.unit == unit)
                return {reinterpret_cast<const char*>(&spare.byte), 1};
            if (direction_ == Direction::ToWide && spare.byte == unit) {
                std::memcpy(substitute_, &spare.unit, sizeof spare.unit);
                return {substitute_, sizeof spare.unit};
            }
        }
        return replacement();
    }

    std::string_view replacement()
    {
        if (codePage_ == kUtf8CodePage) return direction_ == Direction::ToWide ? "\xFD\xFF" : "\xEF\xBF\xBD";
        if (direction_ == Direction::FromWide) return "?";
        const DoubleByteCodePage* page = doubleByteCodePage(codePage_);
        const YkWideChar unit = page ? page->defaultUnit : '?';
        std::memcpy(substitute_, &unit, sizeof unit);
        return {substitute_, sizeof unit};
    }

    unsigned codePage_;
    Direction direction_;
    char substitute_[2] = {};
    char special_[2] = {};
    SystemConverter system_;
    bool composes_;
    std::span<const RemappedByte> remapped_;
    char* out_ = nullptr;
    std::size_t room_ = 0;
    std::size_t total_ = 0;
};

/// Unicode's character classes, whatever the locale of the process.
struct UnicodeLocale {
    locale_t handle = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);

    ~UnicodeLocale()
    {
        if (handle) freelocale(handle);
    }
};

// Made first and freed last, since the rest of the library handles text while it is being unloaded.
[[gnu::init_priority(101)]] const UnicodeLocale unicodeLocale;

/// The Unicode value of a character of the current code page; 0 when it has none.
wint_t decode(unsigned character)
{
    if (character < 0x80) return character;
    const char bytes[] = {static_cast<char>(character >> 8), static_cast<char>(character)};
    const std::string_view text =
        character > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
    YkWideChar unit = 0;
    return toWide(current.number, text, {&unit, 1}) == 1 && unit != '?' ? unit : 0;
}

} // namespace

unsigned multibyteCodePage()
{
    return current.number;
}

unsigned systemCodePage()
{
    return kWesternCodePage;
}

bool isLeadByte(unsigned char byte)
{
    return current.isLead[byte];
}

bool isTrailByte(unsigned char byte)
{
    return current.isTrail[byte];
}

bool isLetter(unsigned character)
{
    return iswalpha_l(decode(character), unicodeLocale.handle) != 0;
}

bool isDigit(unsigned character)
{
    constexpr wint_t kFullWidthZero = 0xFF10;
    const wint_t unicode = decode(character);
    return unicode - '0' < 10 || unicode - kFullWidthZero < 10;
}

bool isPrintable(unsigned character)
{
    return iswprint_l(decode(character), unicodeLocale.handle) != 0;
}

unsigned upperCase(unsigned character)
{
    const wint_t unicode = decode(character);
    const auto upper = static_cast<YkWideChar>(towupper_l(unicode, unicodeLocale.handle));
    if (upper == unicode) return character;
    if (upper < 0x80) return upper;

    char bytes[2] = {};
    const int length = fromWide(current.number, {&upper, 1}, bytes);
    if (length == 0 || bytes[0] == '?') return character;
    const unsigned first = static_cast<unsigned char>(bytes[0]);
    return length == 1 ? first : first << 8 | static_cast<unsigned char>(bytes[1]);
}

int toWide(unsigned codePage, std::string_view text, std::span<YkWideChar> out)
{
    return Converter(codePage, Direction::ToWide).convert(text, out);
}

int fromWide(unsigned codePage, WideView text, std::span<char> out)
{
    return Converter(codePage, Direction::FromWide).convert(text, out);
}

} // namespace tesk::platform

int _setmbcp(int codePage)
{
    using namespace tesk::platform;
    if (!Converter(codePage, Direction::ToWide).isOpen()) return -1;

    current = {static_cast<unsigned>(codePage)};
    for (const DoubleByteCodePage& page : kDoubleByteCodePages) {
        if (page.number != current.number) continue;
        mark(current.isLead, page.leads);
        mark(current.isTrail, page.trails);
    }
    return 0;
}
