#include "tesk/tools/text_encoding.h"

#include "tesk/tools/text.h"

#include "support/code_page.h"
#include "support/faults.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace tesk::test {
namespace {

using testing::ElementsAre;

std::string converted(int (*convert)(const char*, char**), const std::string& text)
{
    char* out = nullptr;
    if (convert(text.c_str(), &out) != 0) return out ? "touched" : "failed";
    const std::string result = out;
    std::free(out);
    return result;
}

std::vector<YkWideChar> read(const char* text, int length = 99)
{
    std::vector<YkWideChar> units{1, 2, 3};
    YkMultiByteToWideChar(text, length, units);
    return units;
}

TEST(Encodings, ConvertBetweenTheCodePageAndUtf8)
{
    struct Case {
        int codePage;
        const char* native;
        const char* utf8;
    };
    for (const Case& test : {Case{kJapanese, JP_TABLE "a", "表a"},
                             {kChinese, "\xD6\xD0", "中"},
                             {kWestern, "\x80 \xE9", "€ é"},
                             {kWestern, "", ""}}) {
        useCodePage(test.codePage);
        EXPECT_EQ(YkLangGetCodePage(), static_cast<unsigned>(test.codePage));
        EXPECT_EQ(converted(YkStrToUTF8, test.native), test.utf8);
        EXPECT_EQ(converted(YkStrFromUTF8, test.utf8), test.native);
    }
    EXPECT_EQ(converted(YkStrFromUTF8, "a表\xFFz"), "a??z");
    EXPECT_EQ(converted(YkStrToUTF8, std::string(1000, '\x80')).size(), 3000u);
}

/// The UTF-8 form of a unit from 0x80 that is no surrogate.
std::string utf8Of(YkWideChar unit)
{
    const auto byte = [](unsigned value) { return static_cast<char>(value); };
    if (unit < 0x800) return {byte(0xC0 | unit >> 6), byte(0x80 | (unit & 0x3F))};
    return {byte(0xE0 | unit >> 12), byte(0x80 | (unit >> 6 & 0x3F)), byte(0x80 | (unit & 0x3F))};
}

TEST(Encodings, AByteThatThePageLeavesUndefinedKeepsACodeOfItsOwn)
{
    struct Case {
        int codePage;
        char byte;
        YkWideChar unit;
    };
    // The codes are those of the system's own tables. A single-byte page gives a gap the C1 control of its
    // number or a private-use code (and 1255 has a point at 0xCA that iconv lacks); a double-byte page
    // gives a single byte that begins no character its own number at 0x80 and a private-use code at the
    // top. 1258 holds a letter back in case a mark follows: its rows also check that the "a" keeps its
    // place before the gap.
    // clang-format off
    for (const Case& test : {Case{857, '\xD5', 0xF8BB}, {857, '\xF2', 0xF8BD},
                             {864, '\x9B', 0x009B}, {864, '\xFF', 0xF8C0},
                             {869, '\x80', 0x0080}, {869, '\x94', 0x0094},
                             {874, '\x81', 0x0081}, {874, '\xDB', 0xF8C1}, {874, '\xFF', 0xF8C8},
                             {1250, '\x81', 0x0081}, {1250, '\x98', 0x0098},
                             {1251, '\x98', 0x0098},
                             {kWestern, '\x81', 0x0081}, {kWestern, '\x8D', 0x008D},
                             {kWestern, '\x8F', 0x008F}, {kWestern, '\x90', 0x0090},
                             {kWestern, '\x9D', 0x009D},
                             {1253, '\x81', 0x0081}, {1253, '\xAA', 0xF8F9}, {1253, '\xD2', 0xF8FA},
                             {1253, '\xFF', 0xF8FB},
                             {1254, '\x8D', 0x008D}, {1254, '\x9E', 0x009E},
                             {1255, '\x81', 0x0081}, {1255, '\xCA', 0x05BA}, {1255, '\xD9', 0xF88D},
                             {1255, '\xFF', 0xF896},
                             {1257, '\x9F', 0x009F}, {1257, '\xA1', 0xF8FC}, {1257, '\xA5', 0xF8FD},
                             {1258, '\x81', 0x0081}, {1258, '\x9E', 0x009E},
                             {kJapanese, '\x80', 0x0080}, {kJapanese, '\xA0', 0xF8F0},
                             {kJapanese, '\xFD', 0xF8F1}, {kJapanese, '\xFE', 0xF8F2},
                             {kJapanese, '\xFF', 0xF8F3},
                             {kChinese, '\xFF', 0xF8F5},
                             {kKorean, '\x80', 0x0080}, {kKorean, '\xFF', 0xF8F7},
                             {kTaiwanese, '\x80', 0x0080}, {kTaiwanese, '\xFF', 0xF8F8}}) {
        // clang-format on
        SCOPED_TRACE(testing::Message()
                     << test.codePage << " 0x" << std::hex << static_cast<unsigned>(test.unit));
        useCodePage(test.codePage);
        const std::string native = std::string("a") + test.byte + "z";
        const std::string utf8 = "a" + utf8Of(test.unit) + "z";
        const std::vector<YkWideChar> utf16{'a', test.unit, 'z', 0};
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(test.unit));

        EXPECT_EQ(converted(YkStrToUTF8, native), utf8);
        EXPECT_EQ(converted(YkStrFromUTF8, utf8), native);
        YkWideChar* wide = nullptr;
        ASSERT_EQ(YkStrToUTF16(native.c_str(), &wide), 0);
        EXPECT_EQ(std::vector(wide, wide + utf16.size()), utf16);
        std::free(wide);
        char* back = nullptr;
        ASSERT_EQ(YkStrFromUTF16(utf16.data(), &back), 0);
        EXPECT_EQ(back, native);
        std::free(back);
        EXPECT_EQ(read(native.c_str()), utf16);
        EXPECT_EQ(YkStrFromCIFStr(("a" + std::string(escape) + "z").c_str()), native);
    }
}

/// The units of a UTF-16 result up to its terminator, which must lie within the block that holds it.
std::vector<YkWideChar> wideOf(const char* text)
{
    YkWideChar* wide = nullptr;
    if (YkStrToUTF16(text, &wide) != 0) return {};
    std::vector<YkWideChar> units(wide, wide + std::char_traits<YkWideChar>::length(wide));
    std::free(wide);
    return units;
}

TEST(Encodings, ABadSequenceTakesNothingAfterItAway)
{
    // glibc's table of 949 takes A2 E8 in and then calls it invalid.
    useCodePage(kKorean);
    EXPECT_EQ(converted(YkStrToUTF8, "x\xA2\xE8yz"), "x?yz");
    EXPECT_EQ(converted(YkStrToUTF8, "\xA2\xE8"), "?");
    EXPECT_EQ(wideOf("\xA2\xE8"), std::vector<YkWideChar>{'?'});
    EXPECT_THAT(read("\xA2\xE8", 2), ElementsAre('?', 0));
    EXPECT_EQ(YkStrFromCIFStr("x\xA2\xE8y"), "x?y");
    for (const int character : {0xA2E8, 0xA2, 0xE8}) {
        EXPECT_EQ(YkIsprint(character), YkIsprint(character) != 0);
        EXPECT_FALSE(YkIsdigit(character));
    }

    // A lead byte with a trail byte stands for one character, whether the page defines it or not; a lead
    // byte without one stands alone, and a line end after it stays.
    EXPECT_EQ(wideOf("\xC6\x7A!"), (std::vector<YkWideChar>{'?', '!'}));
    useCodePage(kJapanese);
    EXPECT_EQ(wideOf("\x81\n" JP_TABLE "\x81"), (std::vector<YkWideChar>{0x30FB, '\n', 0x8868, 0x30FB}));
    EXPECT_EQ(converted(YkStrToUTF8, "a\x81\x7F"), "a\xE3\x83\xBB\x7F");

    // An unfinished sequence of UTF-8 ends where the text does.
    for (const int codePage : {kWestern, kJapanese}) {
        useCodePage(codePage);
        EXPECT_EQ(converted(YkStrFromUTF8, "\xE0"), "?");
        EXPECT_EQ(converted(YkStrFromUTF8, "a\xF0z"), "a?z");
        EXPECT_EQ(converted(YkStrFromUTF8, "a\xE2\x82"), "a?");
    }
    useCodePage(65001);
    EXPECT_EQ(wideOf("\xE0"), std::vector<YkWideChar>{0xFFFD});
    EXPECT_EQ(wideOf("a\xF0z"), (std::vector<YkWideChar>{'a', 0xFFFD, 'z'}));
    EXPECT_EQ(wideOf("\xF0\x9F\x98\x80\xED\xA0\x80"),
              (std::vector<YkWideChar>{0xD83D, 0xDE00, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(Encodings, BrokenUtf8BecomesOneReplacementForEachLongestPart)
{
    struct Case {
        const char* utf8;
        std::vector<YkWideChar> utf16;
    };
    constexpr YkWideChar kBad = 0xFFFD;
    useCodePage(65001);
    // The first is the example of the Unicode standard; then overlong forms, a code above U+10FFFF, a
    // surrogate, a five-byte form, an unfinished sequence, and the edges that are well formed.
    for (const Case& test : {Case{"a\xF1\x80\x80\xE1\x80\xC2"
                                  "b\x80"
                                  "c\x80\xBF"
                                  "d",
                                  {'a', kBad, kBad, kBad, 'b', kBad, 'c', kBad, kBad, 'd'}},
                             {"\xC0\xAF", {kBad, kBad}},
                             {"\xE0\x80\xAF", {kBad, kBad, kBad}},
                             {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                             {"\xED\xA0\x80", {kBad, kBad, kBad}},
                             {"\xF8\x88\x80\x80", {kBad, kBad, kBad, kBad}},
                             {"\xF0\x9F\x98", {kBad}},
                             {"\xEF\xBF\xBF", {0xFFFF}},
                             {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}}}) {
        SCOPED_TRACE(test.utf8);
        EXPECT_EQ(wideOf(test.utf8), test.utf16);
    }
}

TEST(Encodings, AnInvisibleCharacterThatThePageLacksBecomesTheDefaultCharacter)
{
    // A zero-width space, a joiner, a variation selector, a byte order mark and a vowel separator: some
    // converters drop such characters instead of reporting that they cannot convert them.
    for (const int codePage : {kChinese, kKorean, kTaiwanese}) {
        useCodePage(codePage);
        for (const YkWideChar unit :
             std::initializer_list<YkWideChar>{0x200B, 0x200D, 0xFE0F, 0xFEFF, 0x180E}) {
            SCOPED_TRACE(testing::Message() << codePage << " 0x" << std::hex << static_cast<unsigned>(unit));
            const std::vector<YkWideChar> alone{unit, 0};
            const std::vector<YkWideChar> betweenLetters{'a', unit, 'z', 0};
            char* native = nullptr;
            ASSERT_EQ(YkStrFromUTF16(alone.data(), &native), 0);
            EXPECT_STREQ(native, "?");
            std::free(native);
            ASSERT_EQ(YkStrFromUTF16(betweenLetters.data(), &native), 0);
            EXPECT_STREQ(native, "a?z");
            std::free(native);
            EXPECT_EQ(converted(YkStrFromUTF8, "a" + utf8Of(unit) + "z"), "a?z");
        }
    }
}

TEST(Encodings, TheGapsOfTheGreekEbcdicPageBecomeItsSubstitute)
{
    useCodePage(875);
    YkWideChar* wide = nullptr;
    ASSERT_EQ(YkStrToUTF16("\xDC\xFD", &wide), 0);
    EXPECT_THAT(std::vector(wide, wide + 3), ElementsAre(0x1A, 0x1A, 0));
    char* back = nullptr;
    ASSERT_EQ(YkStrFromUTF16(wide, &back), 0);
    EXPECT_STREQ(back, "\x3F\x3F");
    std::free(wide);
    std::free(back);
}

TEST(Encodings, ConvertBetweenTheCodePageAndUtf16)
{
    useCodePage(kJapanese);
    YkWideChar* wide = nullptr;
    char* back = nullptr;
    ASSERT_EQ(YkStrToUTF16(JP_TABLE, &wide), 0);
    EXPECT_THAT(std::vector(wide, wide + 2), ElementsAre(0x8868, 0));
    ASSERT_EQ(YkStrFromUTF16(wide, &back), 0);
    EXPECT_STREQ(back, JP_TABLE);
    std::free(wide);
    std::free(back);
}

TEST(Encodings, AFailedAllocationLeavesTheResultAlone)
{
    sweep<AllocationFault>([](auto attempt) {
        std::string utf8;
        std::string native;
        const bool failed = attempt([&] {
            utf8 = converted(YkStrToUTF8, "a");
            native = YkStrFromCIFStr("longer than a short string");
        });
        EXPECT_EQ(utf8 == "failed" || native.empty(), failed);
    });
}

TEST(CifText, EveryUnitSurvivesAPassageThroughAscii)
{
    std::vector<YkWideChar> units;
    for (int unit = 1; unit <= 0x10000; ++unit) units.push_back(static_cast<YkWideChar>(unit));
    std::vector<char> ascii;
    YkWideCharToMultiByte(units.data(), 1 << 20, ascii);
    EXPECT_EQ(std::string(&ascii[127 + 7 * (0xE9 - 0x80)], 7), "\\U+00E9");
    EXPECT_TRUE(read(ascii.data(), 1 << 20) == units);

    std::vector<YkWideChar> widened(ascii.begin(), ascii.end());
    YkWideCharParseCIF(widened.data(), 1 << 20, widened);
    EXPECT_TRUE(widened == units);
}

TEST(CifText, OnlyAWholeEscapeCounts)
{
    useCodePage(kJapanese);
    EXPECT_THAT(read("\\u+00e9"), ElementsAre(0xE9, 0));
    EXPECT_THAT(read("\\U+0E9"), ElementsAre('\\', 'U', '+', '0', 'E', '9', 0));
    EXPECT_THAT(read("ab\\U+00E9c", 3), ElementsAre('a', 'b', 0xE9, 0));
    EXPECT_THAT(read(JP_TABLE "U+00E9", 3), ElementsAre(0x8868, 'U', 0));
    EXPECT_EQ(YkStrFromCIFStr("\\U+8868" JP_TABLE), JP_TABLE JP_TABLE);
}

TEST(Encodings, CombineSurrogatesAndCheckOptions)
{
    std::uint32_t character = 0;
    EXPECT_EQ(YkSurrogateToUTF32(0xDBFF, 0xDFFF, &character), 1);
    EXPECT_EQ(character, 0x10FFFFu);
    EXPECT_EQ(YkSurrogateToUTF32(0xD800, 0x0041, &character), 0);
    EXPECT_EQ(character, 0xD800u);

    const int options[] = {1, 3, 0, 7};
    EXPECT_TRUE(YkValidOption(3, options));
    EXPECT_FALSE(YkValidOption(7, options) || YkValidOption(0, options));
}

} // namespace
} // namespace tesk::test
