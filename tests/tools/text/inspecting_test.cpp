/*
 * Checks the functions that look at text without editing it: searching, comparing, classifying
 * characters and finding blanks, plus a sort of fixed-size records. Many resemble C library
 * functions but differ in return value or in treating null, and the expectations record those
 * differences. Results for bytes above 0x7F depend on the code page, so the tests that need a
 * certain page select it before the calls concerned.
 */
#include "tesk/tools/text.h"

#include "support/code_page.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

TEST(TextSearching, FindsPatternsAndCharacters)
{
    const char* text = "Bolt bolt";
    EXPECT_EQ(YkStrFind(text, "bolt"), text + 5);
    EXPECT_EQ(YkStrcaseFind(text, "bOLT"), text);
    // Unlike strstr, which finds an empty pattern at the start, this gives null for two empty
    // texts.
    EXPECT_EQ(YkStrFind("", ""), nullptr);
    EXPECT_EQ(YkStrrchrCONST(text, 'o'), text + 6);
    EXPECT_EQ(YkStrchrCONST(text, 0), text + 9);
    // YkStrStart passes over blanks in the text, so " a b c" begins with "ab".
    EXPECT_TRUE(YkStrAtStart(text, "") && YkStrAtEnd(text, " bolt") && YkStrStart(" a b c", "ab"));
    EXPECT_FALSE(YkStrAtEnd("a", "ba"));

    const char* prefixes[] = {"nut", "Bo"};
    EXPECT_TRUE(YkStrMatch(text, 2, prefixes));
    // With a count of 1 only "nut" is tried; the matching "Bo" lies beyond it.
    EXPECT_FALSE(YkStrMatch(text, 1, prefixes));

    useCodePage(kJapanese);
    const char* japanese = JP_TABLE "\\" JP_TABLE;
    // The bytes are 95 5C 5C 95 5C. Only the one at offset 2 is a backslash of its own; the last
    // 5C is a trail byte. A whole pair is searched for as lead byte times 256 plus trail byte,
    // 0x955C.
    EXPECT_EQ(YkStrrchrCONST(japanese, '\\'), japanese + 2);
    EXPECT_EQ(YkStrrchrCONST(japanese, 0x955C), japanese + 3);
    EXPECT_EQ(YkStrFind(japanese, "\\"), japanese + 1) << "this one is byte-wise";
}

TEST(TextComparing, EachFunctionHasItsOwnNotionOfEqual)
{
    EXPECT_TRUE(YkStrSameI("ABC", "abc"));
    // YkStrSameI is one-sided: "ABC" matches "abc" but not the reverse, so its arguments cannot be
    // swapped. Two null pointers do not count as the same.
    EXPECT_FALSE(YkStrSameI("abc", "ABC") || YkStrSameI("AB", "abc") || YkStrSame(nullptr, nullptr));
    // Here 1 means equal and 0 different, the opposite of C's strcasecmp, while YkStrcmp below
    // returns 0 for equal and also for a null second text.
    EXPECT_EQ(YkStrcasecmp("Abc", "aBC"), 1);
    EXPECT_EQ(YkStrcasecmp("Abc", "aB"), 0);
    EXPECT_EQ(YkStrcmp("a", nullptr), 0);
    EXPECT_LT(YkStrcmp("a", "ab"), 0);
    EXPECT_GT(YkStrcmp("\xE9", "z"), 0);

    useCodePage(kJapanese);
    EXPECT_EQ(YkStrcasecmp("\x83\x41", "\x83\x61"), 0) << "trail bytes are not letters";
    EXPECT_EQ(YkStrncmp(JP_TABLE "ab", JP_TABLE "ac", 2), 0);
    // The limit counts characters: three are JP_TABLE, "a" and the differing letter. Three bytes
    // would end before that letter and compare equal.
    EXPECT_LT(YkStrncmp(JP_TABLE "ab", JP_TABLE "ac", 3), 0);
}

TEST(TextComparing, NaturalOrderCountsNumbersOfAnyLength)
{
    // Each entry must sort before all later ones, in both argument orders. The long numbers lie on
    // both sides of 2 to the power 64, where a 64-bit value would wrap. The leading zero of the
    // longest adds nothing to its size, and "a-" comes after the digits although '-' has the lower
    // ASCII code.
    const std::vector<const char*> ascending = {"",
                                                "1a",
                                                "a",
                                                "a1",
                                                "a9",
                                                "a9z",
                                                "a10",
                                                "a18446744073709551614",
                                                "a18446744073709551616",
                                                "a99999999999999999999",
                                                "a0100000000000000000000",
                                                "a-",
                                                "b"};
    for (std::size_t first = 0; first < ascending.size(); ++first)
        for (std::size_t second = first + 1; second < ascending.size(); ++second) {
            EXPECT_LT(YkStrCmpAlphaNum(ascending[first], ascending[second]), 0) << first << ' ' << second;
            EXPECT_GT(YkStrCmpAlphaNum(ascending[second], ascending[first]), 0) << first << ' ' << second;
        }
    EXPECT_EQ(YkStrCmpAlphaNum("x007y", "x7y"), 0);
    EXPECT_EQ(YkStrCmpAlphaNum("9000", "1"), 1);
}

TEST(TextComparing, SortsRecordsWithWhatFollowsTheirText)
{
    struct {
        char name[4];
        int rank;
    } records[] = {{"b", 2}, {"c", 3}, {"ab", 1}};
    // The stride is the whole record, so `rank` must travel with its name; sorting the names alone
    // would leave 2, 3, 1.
    YkStrSort(3, reinterpret_cast<char*>(records), sizeof records[0]);
    EXPECT_THAT((std::array{records[0].rank, records[1].rank, records[2].rank}),
                testing::ElementsAre(1, 2, 3));
}

TEST(Characters, AreClassifiedByTheCodePage)
{
    unsigned code = 0;
    useCodePage(kWestern);
    EXPECT_FALSE(YkIsalpha('\\') || YkIsalnum('_') || YkIsdigit('a') || YkIsspace('\xA0') || YkIsprint('\n'));
    EXPECT_TRUE(YkIsalpha('a') && YkIsalnum('7') && YkIsspace('\v') && YkStrIsprint("a b"));
    // This page has no pairs, so the call returns 0 and hands back the first byte alone. On the
    // Japanese page the same two bytes combine to 0x955C.
    EXPECT_EQ(YkCharDb2Sb(0x95, '\\', &code), 0);
    EXPECT_EQ(code, 0x95u);
    EXPECT_EQ(YkStrToupper("ab", 1), unsigned{'B'});

    useCodePage(kJapanese);
    EXPECT_TRUE(YkIsalpha('\\') && YkIsalpha('\x95')) << "either can be half of a character";
    EXPECT_EQ(YkCharDb2Sb(0x95, '\\', &code), 1);
    EXPECT_EQ(code, 0x955Cu);
}

TEST(Characters, BlanksAreFoundAndCounted)
{
    char text[] = " \va b; c\n";
    // The low byte of 0x0120 is that of a blank, so a test that looked at bytes instead of units
    // would call this text blank.
    const YkWideChar wide[] = {' ', 0x0120, 0};
    EXPECT_TRUE(YkStrIsBlank(nullptr) && YkStrIsBlank(" \t\r\n") && YkStrIsBlankN(text, 1));
    // The vertical tab at offset 1 is no blank to YkStrIsBlankN, yet YkStrFirstChar and
    // YkStrNextChar pass over it to reach the "a".
    EXPECT_FALSE(YkStrIsBlankN(text, 2) || YkStrIsBlankW(wide));
    EXPECT_EQ(YkStrFirstChar(text), 'a');
    EXPECT_EQ(YkStrLastChar(text), 'c');
    EXPECT_EQ(YkStrNextChar(text), text + 2);
    EXPECT_EQ(YkStrEndChar(text), text + 7);
    // Nothing but a newline is left from here, and the start itself is returned.
    EXPECT_EQ(YkStrEndChar(text + 8), text + 8);
    // One semicolon gives 2, so the result is not the plain number of delimiters.
    EXPECT_EQ(YkStrCnt(text, ';', '\0'), 2);
}

} // namespace
} // namespace tesk::test
