// Holds the conversions to the answers that the DLL gave, in every code page that both builds accept,
// for every byte alone and between letters, every pair of a lead byte and a byte after it, and every unit
// that those gave. The answers were recorded by programs/record_code_pages.cpp.
#include "tesk/tools/text.h"
#include "tesk/tools/text_encoding.h"

#include "support/code_page.h"
#include "tools/text/answer_text.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <map>
#include <sstream>

namespace tesk::test {
namespace {

// Reads each group of two digits per byte of Unit as one number, so "0061003F" gives two char16_t
// units but four chars.
template <typename Unit>
std::basic_string<Unit> unhex(const std::string& digits)
{
    std::basic_string<Unit> units;
    if (digits == "-") return units;
    const std::size_t width = 2 * sizeof(Unit);
    // The bound keeps every group whole: digits at the end that do not fill a unit are dropped.
    for (std::size_t index = 0; index + width <= digits.size(); index += width)
        units.push_back(static_cast<Unit>(std::stoul(digits.substr(index, width), nullptr, 16)));
    return units;
}

/// UTF-8 of units without surrogates.
std::string utf8Of(std::u16string_view units)
{
    std::string out;
    for (const char16_t unit : units) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            // The shift binds tighter than the OR: 0x00E9 gives C3 A9.
            out += {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
        } else {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC gives E2 82 AC.
            out += {static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
                    static_cast<char>(0x80 | (unit & 0x3F))};
        }
    }
    return out;
}

std::string hexOfText(const std::string& text)
{
    return hex(text.data(), text.size());
}

/// The differing results of one code page, with the first few for the log.
struct Differences {
    int count = 0;
    int results = 0;
    std::vector<std::string> examples;
    /// What each byte alone became, in UTF-16 and through CIF text.
    std::map<std::string, std::pair<std::string, std::string>> bytes;

    void check(const std::string& what, const std::string& expected, const std::string& actual)
    {
        ++results;
        if (expected == actual) return;
        // Every difference is counted, but only the first eight are kept as text.
        if (++count <= 8) examples.push_back(what + ": expected " + expected + ", got " + actual);
    }
};

void replayText(std::istringstream& fields, Differences& differences)
{
    std::string text, pair, toUtf16, read, fromCif;
    fields >> text >> pair >> toUtf16 >> read >> fromCif;
    const std::string bytes = unhex<char>(text);
    // Must come before toUtf16 is rebuilt below, because "=" refers to the recorded answer. The
    // substr(2) drops the "0:" in front of the units.
    if (read == "=") read = toUtf16.substr(2);
    if (fromCif == "=") fromCif = text;
    // The recorder writes every single byte of a page before its pairs, so both halves of a pair
    // are already here when it is looked up.
    if (bytes.size() == 1) differences.bytes[text] = {toUtf16.substr(2), fromCif};
    if (bytes.size() == 2 && pair == "0") {
        // The system's converter takes any byte after a lead byte in; the library reads a byte that cannot
        // be a trail byte by itself, as YkCharDb2Sb and YkMultiByteToWideChar do.
        const auto& [leadUnits, leadCif] = differences.bytes[text.substr(0, 2)];
        // For text "8120" with PAIR 0, the expected units are those of "81" followed by those of
        // "20". This second lookup leaves the references from the first valid, since inserting
        // into a std::map moves no elements.
        const auto& [nextUnits, nextCif] = differences.bytes[text.substr(2)];
        toUtf16 = "0:" + leadUnits + nextUnits;
        fromCif = leadCif + nextCif;
    }

    // The recorder writes PAIR as 0 for texts of other lengths without asking YkCharDb2Sb, so
    // there is nothing to compare for them.
    if (bytes.size() == 2) {
        unsigned code = 0;
        const int isPair = YkCharDb2Sb(static_cast<unsigned char>(bytes[0]), bytes[1], &code);
        differences.check("YkCharDb2Sb " + text, pair, std::to_string(isPair));
    }
    YkWideChar* wide = nullptr;
    const int wideCode = YkStrToUTF16(bytes.c_str(), &wide);
    differences.check("YkStrToUTF16 " + text, toUtf16, answer(wideCode, wide));

    char* utf8 = nullptr;
    const int utf8Code = YkStrToUTF8(bytes.c_str(), &utf8);
    // The data holds no UTF-8 answers, so the expected one is derived from UTF-16: "0:00E9"
    // becomes "0:C3A9". A failed answer such as "1:-" is expected unchanged.
    const std::string expectedUtf8 =
        toUtf16[0] == '0' ? "0:" + hexOfText(utf8Of(unhex<char16_t>(toUtf16.substr(2)))) : toUtf16;
    differences.check("YkStrToUTF8 " + text, expectedUtf8, answer(utf8Code, utf8));

    std::vector<YkWideChar> units;
    YkMultiByteToWideChar(bytes.c_str(), static_cast<int>(bytes.size()), units);
    // The last unit is left out, as the recorder does, so units must not be empty here.
    differences.check("YkMultiByteToWideChar " + text, read, hex(units.data(), units.size() - 1));
    differences.check("YkStrFromCIFStr " + text, fromCif, hexOfText(YkStrFromCIFStr(bytes.c_str())));
}

void replayUnit(std::istringstream& fields, Differences& differences)
{
    std::string unit, alone, betweenLetters;
    fields >> unit >> alone >> betweenLetters;
    const std::u16string units = unhex<char16_t>(unit);
    const auto fromUtf16 = [](std::u16string text) {
        char* out = nullptr;
        // The cast relies on YkWideChar being 16 bits wide; c_str() supplies the closing zero that
        // the recorder appends by hand.
        const int code = YkStrFromUTF16(reinterpret_cast<const YkWideChar*>(text.c_str()), &out);
        return answer(code, out);
    };
    differences.check("YkStrFromUTF16 " + unit, alone, fromUtf16(units));
    differences.check("YkStrFromUTF16 a" + unit + "z", betweenLetters, fromUtf16(u"a" + units + u"z"));
    // Half of a surrogate pair has no UTF-8 form of its own, so only the UTF-16 checks apply to
    // it.
    if (units[0] >= 0xD800 && units[0] < 0xE000) return;

    char* native = nullptr;
    const int nativeCode = YkStrFromUTF8(utf8Of(units).c_str(), &native);
    differences.check("YkStrFromUTF8 " + unit, alone, answer(nativeCode, native));
    const std::string escaped = "a\\U+" + unit + "z";
    // The escape must give the same bytes as the unit between letters; where that conversion
    // failed, an empty text is expected.
    const std::string expected = betweenLetters[0] == '0' ? betweenLetters.substr(2) : "-";
    differences.check("YkStrFromCIFStr " + escaped, expected, hexOfText(YkStrFromCIFStr(escaped.c_str())));
}

TEST(RecordedAnswers, EveryCodePageConvertsAsTheDllDoes)
{
    gzFile file = gzopen(TESK_SOURCE_DIR "/tests/tools/text/data/code_pages.gz", "rb");
    ASSERT_TRUE(file);
    std::map<int, Differences> pages;
    int codePage = 0;
    char line[512];
    while (gzgets(file, line, sizeof line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "page") {
            fields >> codePage;
            useCodePage(codePage);
            // Creates the entry even if no lines follow, so that the page counts below.
            pages[codePage];
        } else if (kind == "t") {
            replayText(fields, pages[codePage]);
        } else if (kind == "u") {
            replayUnit(fields, pages[codePage]);
        }
    }
    gzclose(file);
    // The loop also ends on a read error, so this catches data that stops before the last page
    // begins.
    EXPECT_EQ(pages.size(), 35u);

    int total = 0;
    for (auto& [number, differences] : pages) {
        total += differences.results;
        std::cout << "code page " << number << ": " << differences.count << " of " << differences.results
                  << " results differ\n";
        // EXPECT rather than ASSERT lets the remaining pages report too.
        EXPECT_EQ(differences.count, 0)
            << "code page " << number << testing::PrintToString(differences.examples);
    }
    std::cout << total << " results\n";
}

} // namespace
} // namespace tesk::test
