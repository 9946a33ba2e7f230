#include "tesk/tools/text_encoding.h"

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
    // 1252's gaps are the C1 controls of their numbers; the double-byte pages give a single byte that
    // begins no character its own number at 0x80 and a private-use code at the top.
    for (const Case& test : {Case{kWestern, '\x81', 0x0081},
                             {kWestern, '\x8D', 0x008D},
                             {kWestern, '\x8F', 0x008F},
                             {kWestern, '\x90', 0x0090},
                             {kWestern, '\x9D', 0x009D},
                             {kJapanese, '\x80', 0x0080},
                             {kJapanese, '\xA0', 0xF8F0},
                             {kJapanese, '\xFD', 0xF8F1},
                             {kJapanese, '\xFE', 0xF8F2},
                             {kJapanese, '\xFF', 0xF8F3},
                             {kChinese, '\xFF', 0xF8F5},
                             {kKorean, '\x80', 0x0080},
                             {kKorean, '\xFF', 0xF8F7},
                             {kTaiwanese, '\x80', 0x0080},
                             {kTaiwanese, '\xFF', 0xF8F8}}) {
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
