/*
 * Covers the functions that take text apart and build columns: splitters, word and number cursors,
 * number conversion and fixed-width fields. Output buffers are often pre-filled with '#', so that
 * a missing terminator or a write past the agreed width shows up in the comparison. Small adapters
 * such as `fieldsOf`, `added` and `line` turn output parameters into strings that can be compared.
 */
#include "tesk/tools/text_parsing.h"

#include "support/code_page.h"
#include "support/fake_host.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace tesk::test {
namespace {

using std::string;

/// The fields of `width` bytes that a splitter finds, each in brackets, and a '!' when it reports a cut.
template <typename Splitter, typename... Arguments>
string fieldsOf(int width, int capacity, Splitter split, Arguments... arguments)
{
    std::vector<char> fields(width * capacity, '#');
    // `capacity` goes in as the number of fields there is room for and comes back as the number
    // found, which the loop below relies on.
    const int result = split(arguments..., fields.data(), &capacity);
    string found;
    for (int index = 0; index < capacity; ++index)
        found.append("[").append(&fields[index * width]).append("]");
    return result ? found + "!" : found;
}

TEST(Splitting, FillsFixedWidthFields)
{
    const string tooLong(300, 'x');
    // Empty fields at the start and in the middle count, but a delimiter at the very end opens no
    // further field.
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse, ",a,,c,", ','), "[][a][][c]");
    // Running out of fields is not reported: "c" is dropped without the '!', which stands only for
    // a field that was cut.
    EXPECT_EQ(fieldsOf(32, 2, YkStrParse, "a,b,c", ','), "[a][b]");
    // A carriage return ends the parse, so "c" is never reached.
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse2, "a;b\r,c", ',', ';'), "[a][b]");
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse_Space, "a \tb"), "[a][][b]");
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse, nullptr, ','), "");
    for (const auto& [width, split] :
         {std::pair{32, &YkStrParse2_Clean}, {80, YkStrParse80_Clean}, {256, YkStrParse256_Clean}})
        EXPECT_EQ(fieldsOf(width, 9, split, " a ; b", ',', ';'), "[a][b]");
    // A run of delimiters counts as one here, in contrast to YkStrParse; the one at the start
    // still yields an empty field.
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse3, ",a,;,b;;", ",;"), "[][a][b]");
    EXPECT_EQ(fieldsOf(32, 9, YkStrParse3, "a,b", nullptr), "[a,b]");
    for (const auto& [width, split] :
         {std::pair{32, &YkStrParse}, {80, YkStrParse80}, {128, YkStrParse128}, {256, YkStrParse256}})
        EXPECT_EQ(fieldsOf(width, 2, split, (tooLong + ",b").c_str(), ','),
                  "[" + tooLong.substr(0, width - 1) + "][b]!");

    useCodePage(kJapanese);
    // Three bytes are free but the second JP_TABLE would need a fourth, so the cut falls after the
    // first. The backslash bytes inside the pairs do not split the text.
    EXPECT_EQ(fieldsOf(4, 9, YkStrParseUtil, JP_TABLE JP_TABLE "\\a", '\\', '\\', 4), "[" JP_TABLE "][a]!");
}

TEST(Splitting, ReadsAnIdentifier)
{
    YsId id{};
    const YsId expected{12, -7, 3};
    // Three whole numbers are enough; what follows a further dot is ignored. Missing, empty or
    // non-numeric parts fail.
    EXPECT_EQ(YkStrParseUid("12.-7.3.x", &id), 1);
    EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
    for (const char* text : {"1.2", "1..3", "1.2.x", "1a.2.3"})
        EXPECT_EQ(YkStrParseUid(text, &id), 0) << text;
}

TEST(Cursors, PickWordsAndNumbers)
{
    // Words are counted from 1, and a number past the last word gives an empty string rather than
    // null.
    EXPECT_STREQ(YkStrElem("  one two ", 2), "two");
    EXPECT_STREQ(YkStrElem("  one two ", 3), "");
    EXPECT_TRUE(YkStrElemIs("one two", "two", 2) && !YkStrElemIs("one two", "two", 1));
    EXPECT_EQ(string(YkStrElem(string(300, 'w').c_str(), 1)), string(255, 'w'));

    char text[] = "  12ab -3";
    char* cursor = text;
    YkStrSkipBlank(&cursor);
    EXPECT_EQ(YkStrNextInt(&cursor), 12);
    // The cursor now stands on "ab", which is no number, so the result is 0, the same as for a
    // real zero.
    EXPECT_EQ(YkStrNextInt(&cursor), 0);
    EXPECT_TRUE(YkStrSkipToBlank(&cursor));
    int value = 0;
    // The number goes into `value`, while the returned pointer is offset 6, the blank before "-3".
    EXPECT_EQ(YkStrNextIntCONST(cursor, &value), text + 6);
    EXPECT_EQ(value, -3);

    EXPECT_EQ(YkStrPreDelimToInt("1234", "3", &value), 0);
    EXPECT_EQ(value, 12);
    // A hundred digits before the delimiter are refused with 1.
    EXPECT_EQ(YkStrPreDelimToInt((string(100, '1') + ":").c_str(), ":", &value), 1);

    char field[3];
    EXPECT_STREQ(YkStrCpyTo(field, "ab,c", ',', 3), "c");
    // Null means that the field was cut; it then holds the first two bytes. Otherwise the result
    // points just past the delimiter.
    EXPECT_EQ(YkStrCpyTo(field, "xyz,c", ',', 3), nullptr);
    EXPECT_STREQ(field, "xy");

    useCodePage(kJapanese);
    EXPECT_EQ(YkStrCpyTo(field, "a" JP_TABLE ",c", ',', 3), nullptr);
    // This cut counts bytes, so the lead byte of JP_TABLE is kept without its trail byte.
    EXPECT_STREQ(field, "a\x95");
}

TEST(Cursors, StepOverDoubleByteCharacters)
{
    useCodePage(kJapanese);
    char text[] = "a" JP_TABLE "\\" JP_TABLE;
    for (const auto& [step, expected] : {std::pair{&YkStrNext, "a\\"}, {YkStrPrev, "\\a"}}) {
        string seen;
        // Each call takes up where `restart` and `position` say. The first one starts afresh, so
        // the 99, far outside the 6 bytes of text, is not used. Pairs are stepped over and only
        // "a" and the lone backslash come back.
        for (int restart = 1, position = 99; const char *byte = step(text, &restart, &position);)
            seen += *byte;
        EXPECT_EQ(seen, expected);
    }

    char* cursor = text;
    YkStrMovePtr(text, &cursor, '\\', '/');
    EXPECT_EQ(cursor, text + 3);
    // The position is in bytes: "a" and the pair make 3, though they are only two characters.
    EXPECT_EQ(YkStrPos(text, cursor), 3);
    cursor = text + 5;
    EXPECT_TRUE(YkStrMovePtrRev(text, &cursor, '\\', '/') && cursor == text + 3);
    // From offset 2 no separate backslash lies to the left, only the pair's trail byte, so the
    // call returns false and leaves the cursor at the start of the text.
    --cursor;
    EXPECT_TRUE(!YkStrMovePtrRev(text, &cursor, '\\', '/') && cursor == text);
}

TEST(NumberText, IsClassified)
{
    struct Case {
        string text;
        // Results in the order of the calls below. The second is the value itself, not a flag, and
        // is held at INT32_MAX when the number is too large; text such as " -1.5" or "1E5" gives
        // 0.
        std::array<int, 4> constIntTypeHex;
    };
    for (Case test : std::vector<Case>{{"", {0, 0, 0, 0}},
                                       {"12", {1, 12, 1, 0}},
                                       {" -1.5", {1, 0, 2, 0}},
                                       {"1E5", {1, 0, 1, 1}},
                                       {"012 ", {0, 0, 1, 1}},
                                       {"9999999999", {1, INT32_MAX, 1, 0}},
                                       {"10000000000", {1, INT32_MAX, 1, 1}}}) {
        char* text = test.text.data();
        EXPECT_EQ((std::array{YkStrIsConst(text), YkStrIsInt(text), YkStrType(text), YkStrIsHex(text)}),
                  test.constIntTypeHex)
            << text;
    }
}

TEST(NumberText, HexadecimalGoesBothWays)
{
    // The smallest double needs it all: 268 zeros, the "4" and a terminator make 270 bytes.
    char out[270];
    for (const auto& [value, text] : {std::pair{0u, "0"},
                                      {15u, "0F"},
                                      {16u, "10"},
                                      {0x7FFFFFFFu, "7FFFFFFF"},
                                      {UINT32_MAX, "0FFFFFFFF"}}) {
        // A text that would begin with a letter gets a leading zero, so 15 is "0F" but 16 is "10".
        YkStrIntToHex(value, out);
        EXPECT_STREQ(out, text);
        EXPECT_EQ(YkStrHexToInt(text), value);
    }
    // No point is written: 1.5 is 1 and 8 sixteenths, "18", and 1/512 is 8/4096, "008". Zero,
    // negative and non-finite values give an empty text.
    for (const auto& [value, text] :
         std::vector<std::pair<double, string>>{{256, "100"},
                                                {1.5, "18"},
                                                {1. / 512, "008"},
                                                {0, ""},
                                                {-1, ""},
                                                {INFINITY, ""},
                                                {NAN, ""},
                                                {DBL_TRUE_MIN, string(268, '0') + "4"}}) {
        YkStrDblToHex(value, out);
        EXPECT_EQ(out, text);
    }
    // Only whole numbers are tried on the way back, since the text does not show where a fraction
    // would begin.
    for (const double value : {1.0, 255.0, 0x1.23456789ABCDEp60, DBL_MAX}) {
        YkStrDblToHex(value, out);
        EXPECT_EQ(YkStrHexToDbl(out), value);
    }
}

TEST(NumberText, DecimalsAreRoundedOrCut)
{
    char out[32];
    // Rounding to three decimals gives 2.500, whose zeros are then removed. YkStrAddVal below cuts
    // instead: 1.999 becomes 1.99.
    YkStrCvtNum(2.4996, 3, sizeof out, out);
    EXPECT_STREQ(out, "2.5");

    const auto added = [](int size, double value, int decimals, char unit) {
        char buffer[32] = "x=";
        YkStrAddVal(buffer, size, value, decimals, unit);
        return string(buffer);
    };
    EXPECT_EQ(added(32, 1.999, 2, 'm'), "x=1.99m");
    EXPECT_EQ(added(32, 1.5, 0, 0), "x=1.");
    EXPECT_EQ(added(32, 1234567, 2, 0), "x=1.23e+06");
    // Size 6 includes the "x=" already there and the terminator, so three digits fit and the unit
    // is lost.
    EXPECT_EQ(added(6, 12345, 2, 'm'), "x=123");
    EXPECT_EQ(added(2, 1, 2, 'm'), "x=");
}

TEST(Columns, AFieldHasExactlyItsWidth)
{
    struct Case {
        const char* text;
        int mode, width, decimals;
        string expected;
    };
    // Mode 0 cuts silently, mode 1 ends the cut text with a star, and mode 3 fills the field with
    // stars. Mode 2 cuts decimals without rounding and puts a star where the whole part or the
    // wanted decimals do not fit; -1 keeps the decimals as they are.
    for (const Case& test : std::vector<Case>{{"abc", 0, 5, 0, "  abc"},
                                              {"abc", 0, 2, 0, "ab"},
                                              {"abc", 1, 2, 0, "a*"},
                                              {"abc", 3, 2, 0, "**"},
                                              {"123.456", 2, 8, 2, "  123.45"},
                                              {"123.456", 2, 2, 2, "1*"},
                                              {"123.456", 2, 5, 2, "123.*"},
                                              {"123.456", 2, 4, 0, " 123"},
                                              {"1.456", 2, 5, -1, "1.456"},
                                              {"123", 2, 3, 2, "123"}}) {
        // One byte more than the width: its '#' must survive, because the function writes no
        // terminator.
        string out(test.width + 1, '#');
        EXPECT_EQ(YkStrFitToFrmt(test.text, test.mode, test.width, test.decimals, out.data()),
                  test.expected.ends_with('*'));
        EXPECT_EQ(out, test.expected + '#');
    }
    EXPECT_EQ(YkStrFitToFrmt("abc", 1, 0, 0, nullptr), 1);
}

TEST(Columns, ALabelLineStaysWithinItsTotalWidth)
{
    const auto line = [](int number, int totalWidth) {
        // Bytes after the line's totalWidth + 1 must stay as they were.
        constexpr int kGuard = 16;
        std::vector<char> out(totalWidth + 1 + kGuard, '#');
        EXPECT_EQ(YkStrFmtLbl("Vertices", 4, 2, number, 3, totalWidth, out.data()), 0);
        EXPECT_EQ(string(out.end() - kGuard, out.end()), string(kGuard, '#'));
        return string(out.data());
    };
    // Four letters, two dots and a number column of three, itself filled with dots, make 9; blanks
    // bring the line to 11. A number too wide for its column ends in '+', as 12345 does below.
    EXPECT_EQ(line(7, 11), "Vert....7  ");
    EXPECT_EQ(line(12345, 10), "Vert..12+ ");
    // With 9 columns the last is a blank, so the 7 that would stand there is left out.
    EXPECT_EQ(line(7, 9), "Vert.... ");
    EXPECT_EQ(line(7, 3), "Ver");
    EXPECT_EQ(line(7, 0), "");

    startTools();
    EXPECT_EQ(YkStrFmtLbl("a", 0, 1, 1, 1, 9, nullptr), 1);
    EXPECT_THAT(takeAlerts(), testing::ElementsAre(28));
}

TEST(Columns, DelimitersAreAlignedWhereThereIsRoom)
{
    char lines[][8] = {"a=1", "abcd:2", "none", "b=123"};
    // The rows lie one after another, 8 bytes each. The widest label puts the delimiter in column
    // 4; "b=123" would then take 8 characters and a terminator, one byte too many, so it stays as
    // it was.
    EXPECT_EQ(YkStrFmtLines(reinterpret_cast<char*>(lines), 4, 8, "=:"), 0);
    EXPECT_THAT(std::vector<string>(lines, lines + 4),
                testing::ElementsAre("a   =1", "abcd:2", "none", "b=123"));
}

} // namespace
} // namespace tesk::test
