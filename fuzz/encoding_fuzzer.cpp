// Conversion in every code page that the library accepts, in both directions, and the character classes.
// An input is two bytes that choose the code page, then a text that is read as code-page text, as UTF-8
// and as UTF-16.
#include "harness.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tesk::fuzz {
namespace {

// Two controls that every code page holds as themselves: what stands after a bad sequence must come out.
constexpr char kTail[] = "\x01\x02";

/// A terminated result, whose units up to the terminator must lie within its block (the sanitizer sees to
/// that); the tail has to end it.
template <typename Unit>
void checkEnding(Unit* converted, std::size_t inputUnits)
{
    const std::size_t length = std::char_traits<Unit>::length(converted);
    require(length >= 2 && converted[length - 2] == 1 && converted[length - 1] == 2);
    require(length <= 4 * inputUnits + 2);
    std::free(converted);
}

void convertCodePageText(const std::string& text)
{
    char* utf8 = nullptr;
    require(YkStrToUTF8(text.c_str(), &utf8) == 0);
    checkEnding(utf8, text.size());
    YkWideChar* utf16 = nullptr;
    require(YkStrToUTF16(text.c_str(), &utf16) == 0);
    char* back = nullptr;
    require(YkStrFromUTF16(utf16, &back) == 0);
    checkEnding(back, 2 * text.size());
    checkEnding(utf16, text.size());

    // An escape may name the unit 0, which ends the text early.
    const bool mayEndEarly = text.find('\\') != std::string::npos;
    std::vector<YkWideChar> read;
    YkMultiByteToWideChar(text.c_str(), static_cast<int>(text.size()), read);
    require(!read.empty() && read.size() <= text.size() + 1 && read.back() == 0);
    require(mayEndEarly || std::char_traits<YkWideChar>::length(read.data()) == read.size() - 1);
    const std::string fromCif = YkStrFromCIFStr(text.c_str());
    require(mayEndEarly || fromCif.ends_with(kTail));
}

/// The classes of the first characters; each class converts its character alone, so more would only
/// slow the fuzzer down.
void classifyCharacters(const std::string& text)
{
    constexpr std::size_t kClassified = 64;
    for (std::size_t index = 0; index < std::min(text.size(), kClassified); ++index) {
        unsigned code = static_cast<unsigned char>(text[index]);
        if (YkCharDb2Sb(static_cast<unsigned char>(text[index]), text[index + 1], &code)) ++index;
        for (const int character :
             {static_cast<int>(code), static_cast<int>(static_cast<signed char>(code))}) {
            require(YkIsalpha(character) <= 1 && YkIsdigit(character) <= 1 && YkIsprint(character) <= 1);
            YkIsalnum(character);
            YkIsspace(character);
        }
        YkStrToupper(text.c_str(), static_cast<int>(index));
    }
}

void convertUnicode(const std::string& bytes)
{
    char* native = nullptr;
    require(YkStrFromUTF8((bytes + kTail).c_str(), &native) == 0);
    checkEnding(native, bytes.size());

    std::vector<YkWideChar> units(bytes.size() / 2);
    if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
    std::erase(units, YkWideChar{0});
    units.insert(units.end(), {1, 2, 0});
    require(YkStrFromUTF16(units.data(), &native) == 0);
    // Every unit becomes at least one byte, its character or the default one.
    require(std::strlen(native) >= units.size() - 1);
    checkEnding(native, units.size());
}

} // namespace

void run(const std::string& input)
{
    std::string text(useCodePageOf(input));
    std::erase(text, '\0');
    classifyCharacters(text);
    convertUnicode(text);
    convertCodePageText(text + kTail);
}

} // namespace tesk::fuzz
