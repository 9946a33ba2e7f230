#include "platform/code_page.h"

#include "platform/posix/code_page_tables.h"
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

const DoubleByteCodePage* doubleByteCodePage(unsigned number)
{
    for (const DoubleByteCodePage& page : kDoubleByteCodePages)
        if (page.number == number) return &page;
    return nullptr;
}

/// Whether the entries of each page stand together in `table`.
constexpr bool standsTogether(std::span<const ByteCode> table)
{
    for (std::size_t index = 1; index < table.size(); ++index)
        for (std::size_t before = 0; before + 1 < index; ++before)
            if (table[before].codePage == table[index].codePage &&
                table[index - 1].codePage != table[index].codePage)
                return false;
    return true;
}
static_assert(standsTogether(kSpareBytes) && standsTogether(kRemappedBytes));

/// The entries of `table` that are of `codePage`, which stand together.
std::span<const ByteCode> entriesOf(std::span<const ByteCode> table, unsigned codePage)
{
    const auto first = std::ranges::find(table, codePage, &ByteCode::codePage);
    return {first, std::find_if(first, table.end(),
                                [&](const ByteCode& entry) { return entry.codePage != codePage; })};
}

bool isIn(std::span<const ByteRange> ranges, char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const ByteRange& range) { return range.first <= value && value <= range.last; });
}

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
          page_(doubleByteCodePage(codePage)),
          composes_(std::ranges::find(kComposingCodePages, codePage) != std::end(kComposingCodePages)),
          spare_(entriesOf(kSpareBytes, codePage)), remapped_(entriesOf(kRemappedBytes, codePage))
    {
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
        for (const ByteCode& remapped : remapped_) {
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
        if (sizeof(From) != 1 || units < 2 || !page_) return 1;
        return isIn(page_->leads, static_cast<char>(text[0])) &&
                       isIn(page_->trails, static_cast<char>(text[1]))
                   ? 2
                   : 1;
    }

    template <typename From>
    bool isLead(unsigned unit) const
    {
        return sizeof(From) == 1 && page_ && isIn(page_->leads, static_cast<char>(unit));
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
        for (const ByteCode& spare : spare_) {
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
        const YkWideChar unit = page_ ? page_->defaultUnit : '?';
        std::memcpy(substitute_, &unit, sizeof unit);
        return {substitute_, sizeof unit};
    }

    unsigned codePage_;
    Direction direction_;
    char substitute_[2] = {};
    char special_[2] = {};
    SystemConverter system_;
    const DoubleByteCodePage* page_; ///< null for a single-byte page
    bool composes_;
    std::span<const ByteCode> spare_;
    std::span<const ByteCode> remapped_;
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
