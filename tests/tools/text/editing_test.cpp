/*
 * Pins down the editing, trimming, shortening, replacing and printing functions by exact result,
 * mostly at the edges: a size one byte short, an empty pattern, a null source, a negative
 * position. Most checks go through `after`, which runs one in-place edit on a roomy copy and
 * returns the text it leaves. Return codes, pointers and tight buffers are checked by direct
 * calls. Double-byte tests first select the Japanese code page, because there a trail byte can
 * equal an ASCII character such as the backslash.
 */
#include "tesk/tools/text.h"

#include "support/code_page.h"
#include "support/fake_host.h"
#include "support/faults.h"

#include <gmock/gmock.h>

#include <climits>
#include <random>

namespace tesk::test {
namespace {

using std::string;

/// What `edit(buffer, arguments...)` makes of `text`.
template <typename Edit, typename... Arguments>
string after(Edit edit, string text, Arguments... arguments)
{
    // Edits may lengthen the text, so the buffer grows to 4096 bytes, zero-filled behind the text.
    // Returning through c_str() then drops everything from the first terminator on.
    text.resize(4096);
    edit(text.data(), arguments...);
    return text.c_str();
}

string repeated(const string& piece, int count)
{
    string text;
    while (count-- > 0) text += piece;
    return text;
}

TEST(TextCopying, CutsOrRefusesWhatDoesNotFit)
{
    char buffer[5] = "";
    EXPECT_EQ(YkStrCpy(buffer, "abcdef", 5), 1);
    EXPECT_STREQ(buffer, "abcd");
    // With size 0 the result depends on the source: copying the buffer onto itself gives 0, any
    // other text gives 1. Neither call writes, since "abcd" is still there for the next copy.
    EXPECT_EQ(YkStrCpy(buffer, buffer, 0), 0);
    EXPECT_EQ(YkStrCpy(buffer, "x", 0), 1);
    // Source and destination overlap here; "cd" must still arrive whole.
    EXPECT_EQ(YkStrCpy(buffer, buffer + 2, 5), 0);
    // "cd" plus "xyz" needs 6 bytes, so appending is refused outright and "cd" stays. If a part
    // had been added, the next call could not give "cdxy".
    EXPECT_EQ(YkStrCat(buffer, "xyz", 5), 1);
    EXPECT_EQ(YkStrCat(buffer, "xy", 5), 0);
    EXPECT_STREQ(buffer, "cdxy");
    // A piece that does not fit is skipped, not cut, and later pieces still get their turn: after
    // "a", "long" would need 6 bytes of 5, but "b" and "cd" fill the buffer exactly.
    YkStrsCat("a", nullptr, "long", "b", "", "cd", buffer, 5);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(YkStrCpy(buffer, nullptr, 5), 1);
    EXPECT_STREQ(buffer, "");
}

TEST(TextCopying, AppendingGrowsTheTextOrLeavesItWhole)
{
    sweep<AllocationFault>([](auto attempt) {
        char* text = nullptr;
        ASSERT_EQ(YkStrDup("a", &text), 0);
        const char* appended = nullptr;
        // The block may move as it grows, so the returned pointer is compared with `text` as it
        // stands after the call. It points at the first appended byte, one past "a". On failure
        // the old block must remain valid, because it is still freed below.
        const bool failed = attempt([&] { appended = YkStrApnd(1, 2, "b", &text); });
        EXPECT_STREQ(text, failed ? "a" : "a  b\n");
        EXPECT_EQ(appended, failed ? nullptr : text + 1);
        std::free(text);
    });
}

TEST(DoubleByteText, AgreesWithTheCharactersItWasBuiltFrom)
{
    useCodePage(kJapanese);
    // The set mixes single bytes, one of them above 0x7F, with pairs. JP_TABLE ends in the
    // backslash byte, and the last entry has the same value as lead and trail, so neighbouring
    // bytes alone do not tell where a character begins.
    const string characters[] = {"a", "\\", "\t", "\xB1", JP_TABLE, JP_ASIA, "\x88\x88"};
    // A fixed seed gives the same 300 texts on each run, so a failure can be repeated.
    std::mt19937 random(2);
    for (int round = 0; round < 300; ++round) {
        string text;
        std::vector<bool> starts;
        int firstBackslash = -1;
        for (int count = 0; count < 12; ++count) {
            const string& character = characters[random() % std::size(characters)];
            if (character == "\\" && firstBackslash < 0) firstBackslash = static_cast<int>(text.size());
            text += character;
            starts.push_back(true);
            // Resizing adds `false` for a trail byte: "a" followed by JP_TABLE gives true, true,
            // false.
            starts.resize(text.size());
        }
        // The terminator counts as a start too, so that starts[index + 1] below exists for the
        // last byte.
        starts.push_back(true);

        EXPECT_EQ(YkStrlen(text.c_str()), 12);
        EXPECT_EQ(YkStrCharOffset(text.c_str(), '\\'), firstBackslash);
        EXPECT_EQ(YkStrstr(text.c_str(), "\\"), firstBackslash < 0 ? nullptr : &text[firstBackslash]);
        EXPECT_EQ(YkStrchr(text.data(), '\\'), YkStrstr(text.c_str(), "\\"));
        for (int index = 0; index < std::ssize(text); ++index) {
            // A cut that falls on a trail byte must drop the lead byte as well. For "a" and
            // JP_TABLE, index 2 is the trail, so only "a" is kept. The copying and printing calls
            // get index + 1 as their size, which leaves `index` bytes beside the terminator.
            const string kept = text.substr(0, starts[index] ? index : index - 1);
            EXPECT_EQ(YkIsCharLead(text.c_str(), index), starts[index]);
            EXPECT_EQ(YkIsCharSglByte(text.c_str(), index), starts[index] && starts[index + 1]);
            EXPECT_EQ(after(YkStrCpy, "", text.c_str(), index + 1), kept);
            EXPECT_EQ(after(YkStrTruncAt, text, index), kept);
            EXPECT_EQ(after(YkSprintf, "", index + 1, "%s", text.c_str()), kept);
        }
    }
}

TEST(DoubleByteText, ATrailByteIsNeverEdited)
{
    useCodePage(kJapanese);
    EXPECT_EQ(after(YkStrRemChar, "\\" JP_TABLE "\\", '\\', ' '), JP_TABLE);
    EXPECT_EQ(after(YkStrTruncAtDelim, JP_TABLE "a\\b", ";\\"), JP_TABLE "a");
    EXPECT_EQ(after(YkStrProcNewline, JP_TABLE "@\x81@"), JP_TABLE "\n\x81@");
    EXPECT_EQ(after(YkStrReplaceSub, JP_TABLE "\\", 99, "\\", "/"), JP_TABLE "/");
    EXPECT_EQ(after(YkStrRemNL, "a\n" JP_TABLE "\r\n"), "a\n" JP_TABLE);
    // Only one byte is left after "a", too few for JP_TABLE, so a blank fills the width instead of
    // half a character.
    EXPECT_EQ(after(YkStrPad, "a" JP_TABLE, 2), "a ");
    // Size 5 holds 4 bytes and a terminator. The mark takes one, and the 3 that remain have room
    // for just one whole pair.
    EXPECT_EQ(after(YkStrTruncEnd, JP_TABLE JP_TABLE JP_TABLE, 5, '>'), JP_TABLE ">");
    EXPECT_EQ(after(YkStrTrunc, repeated(JP_ASIA, 10), 12), repeated(JP_ASIA, 4) + "~" JP_ASIA);
}

TEST(TextTrimming, RemovesWhatEachFunctionNames)
{
    EXPECT_EQ(after(YkStrRem, " \t a b\r\n"), "a b");
    EXPECT_EQ(after(YkStrRem, "  "), "");
    EXPECT_EQ(after(YkStrRemChar, "\"'a'b\"", '"', '\''), "a'b");
    EXPECT_EQ(after(YkStrRemLeadChar, "00100", '0'), "100");
    // The next two differ in how much they take: YkStrRemNL removes all line ends at the end,
    // YkStrDelRtn only the last one, here the pair "\r\n".
    EXPECT_EQ(after(YkStrRemNL, "a\n\r\n"), "a");
    EXPECT_EQ(after(YkStrDelRtn, "a\n\r\n"), "a\n");
    // Blanks inside the text go too, and the result stops at 1020 bytes.
    EXPECT_EQ(after(YkStrClean, " a\tb " + string(2000, 'c')), "ab" + string(1018, 'c'));

    // Zeros go only from the end of a fraction: "100" has no point and "1.5e+10" ends in an
    // exponent, so both stay. The point goes with the last zero unless nothing stands before it,
    // as in ".0".
    for (const auto& [number, expected] : {std::pair{"2.500", "2.5"},
                                           {"3.000", "3"},
                                           {"100", "100"},
                                           {"10.0", "10"},
                                           {".0", "."},
                                           {"1.5e+10", "1.5e+10"},
                                           {"1.E20", "1.E20"},
                                           {"size 1.50", "size 1.5"}})
        EXPECT_EQ(after(YkStrRemZero, number), expected);
}

TEST(TextTrimming, TrailingBlanksCanBeBroughtBack)
{
    // Both variables outlive the loop on purpose: the last text has no trailing blank, and its
    // empty expectation holds only if the call sets `cut` back to null after the earlier rows.
    char* cut = nullptr;
    char saved = 0;
    for (const auto& [before, trimmed, restored] :
         {std::array{"  a b\t ", "a b", "a b\t "}, {"\t ", "", "\t "}, {" a", "a", ""}}) {
        string text = before;
        YkStrRem2(text.data(), &cut, &saved);
        EXPECT_STREQ(text.c_str(), trimmed);
        // Putting the saved byte back over the terminator revives the trailing blanks. Leading
        // blanks of a text with content do not return: "  a b\t " becomes "a b\t ".
        if (cut) *cut = saved;
        EXPECT_STREQ(cut ? text.c_str() : "", restored);
    }
}

TEST(TextPadding, FillsOrCutsToTheWidth)
{
    EXPECT_EQ(after(YkStrPadWith, "ab", 4, '.'), "ab..");
    EXPECT_EQ(after(YkStrPad, "abcdef", 4), "abcd");
    EXPECT_EQ(after(YkStrPad, "ab", -1), "ab");
    const auto centre = [](char* out, const char* text, int width) { YkStrCenter(text, width, out); };
    // Of the 3 spare columns the odd one goes to the right: one blank before, two after.
    EXPECT_EQ(after(centre, "", "ab", 5), " ab  ");
    EXPECT_EQ(after(centre, "", "abcdef", 5), "abcde");
}

TEST(TextShortening, CutsTheEndOrTheMiddle)
{
    const string letters = "abcdefghijklmnopqrstuvwxyzABCD";
    EXPECT_EQ(after(YkStrTermAt, letters, 9, 4), "abc");
    EXPECT_EQ(after(YkStrTermAt, letters, -1, 4), letters);
    // The '#' stands directly before the text, so a terminator written at position -1 would show
    // as an empty string.
    char guarded[] = "#abc";
    YkStrTermAt(guarded + 1, -1, 3);
    EXPECT_STREQ(guarded, "#abc");
    EXPECT_EQ(after(YkStrTruncEnd, letters, 4, '\0'), "abc");
    EXPECT_EQ(after(YkStrTruncEnd, letters, 1, '>'), "");
    // Size 20 gives 19 characters: 11 from the start, the tilde and the last 7. At size 8, below,
    // the text is left as it is.
    EXPECT_EQ(after(YkStrTrunc, letters, 20), "abcdefghijk~xyzABCD");
    EXPECT_EQ(after(YkStrTrunc, letters, 8), letters);
    // Blanks are dropped first; the 7 letters then fit, so no tilde is needed.
    EXPECT_EQ(after(YkStrTrunc, "a b c d e f g", 9), "abcdefg");
    // A tilde already in the text can serve as the cut: 9 characters up to it plus the last 10
    // make 19. In the next text it comes too early, and a second one is put in.
    EXPECT_EQ(after(YkStrTrunc, "12345678~" + letters, 20), "12345678~uvwxyzABCD");
    EXPECT_EQ(after(YkStrTrunc, "12345~" + letters, 20), "12345~abcde~xyzABCD");
    EXPECT_EQ(after(YkStrSuffix, letters, ".prt", 20), "abcdefghijk~BCD.prt");
    // The result ends at 511 bytes whatever larger size is passed, and here the suffix is lost
    // with the rest.
    EXPECT_EQ(after(YkStrSuffix, string(600, 'a'), "b", 1000), string(511, 'a'));
}

TEST(TextShortening, ThePrefixGivesWayFirst)
{
    const auto prefixed = [](char* text, int size) {
        YkStrPrefix2("assembly", ':', text, static_cast<signed char>(size));
    };
    EXPECT_EQ(after(prefixed, "bolt", 16), "assembly:bolt");
    EXPECT_EQ(after(prefixed, "bolt", 15), "assembl:bolt");
    // Six characters remain: three of the prefix, the separator and two of the text.
    EXPECT_EQ(after(prefixed, "bolt", 7), "ass:bo");
    EXPECT_EQ(after(prefixed, "bolt", -56), "bolt");
}

TEST(TextReplacing, ReplacesFromTheLeftWithinTheWorkArea)
{
    // Replaced text is not searched again and matches do not overlap: "aa" becomes "aab", the
    // third "a" is copied, then the last "aa" is replaced.
    EXPECT_EQ(after(YkStrReplaceSub, "aaa-aa", 99, "aa", "aab"), "aaba-aab");
    EXPECT_EQ(after(YkStrReplaceSub, "abc", 99, "", "x"), "abc");
    // All 600 replacements would take 1200 bytes and fit the given 2000, but the result stops
    // after 511, at 1022 bytes.
    EXPECT_EQ(after(YkStrReplaceSub, string(600, 'a'), 2000, "a", "bc"), repeated("bc", 511));
    EXPECT_EQ(after(YkStrReplaceSub2, "abcdef", 1, 2, "XYZ"), "aXYZdef");
    EXPECT_EQ(after(YkStrReplaceSub2, "abcdef", 4, 2, nullptr), "abcd");
    // Position 5 and length 2 reach past the 6 characters, so nothing is replaced, not even the
    // part inside.
    EXPECT_EQ(after(YkStrReplaceSub2, "abcdef", 5, 2, "X"), "abcdef");
    EXPECT_EQ(after(YkStrReplaceSub2, "abcdef", -1, 2, "X"), "abcdef");
    EXPECT_EQ(after(YkStrReplaceSub2, "abcdef", 1, -1, "X"), "abcdef");
    EXPECT_EQ(after(YkStrReplaceTabs, "a" + string(400, '\t'), 2000), "a" + string(1020, ' '));
    EXPECT_EQ(after(YkStrProcNewline, "@a\\@b@c"), "\na@b\nc");

    char tight[] = "a-b";
    EXPECT_EQ(YkStrReplaceSub(tight, sizeof tight, "-", "--"), 1);
    EXPECT_STREQ(tight, "a--");
}

TEST(TextReplacing, CanBeLimitedToWholeWords)
{
    char out[64];
    YkStrSub("x", "yy", "x, ax", out);
    EXPECT_STREQ(out, "yy, ayy");
    // What stands on both sides decides: the "x" between two newlines is replaced, but the last
    // one, between a newline and a blank, stays, as does the one in "ax".
    YkStrSub2("x", "yy", "x , ax;[ x ]\nx\nx b", out);
    EXPECT_STREQ(out, "yy , ax;[ yy ]\nyy\nx b");
    for (const auto replace : {YkStrSub, YkStrSub2}) {
        replace("", "yy", "ab", out);
        EXPECT_STREQ(out, "ab");
    }
    EXPECT_TRUE(YkStrIsSub2("ab", "abc: ab"));
    EXPECT_FALSE(YkStrIsSub2("ab", "abc ab"));
}

TEST(TextPrinting, ReportsCutEmptyAndUnsafeOutput)
{
    char buffer[4];
    int count = -1;
    EXPECT_EQ(YkSprintf(buffer, 4, "%d", 123), 0);
    EXPECT_EQ(YkSprintf(buffer, 4, "%d", 123000), 1);
    EXPECT_STREQ(buffer, "123");
    // Empty output returns 1 just as cut output does, so 1 alone does not tell them apart.
    EXPECT_EQ(YkSprintf(buffer, 4, "%s", ""), 1);
    EXPECT_EQ(YkSprintf(buffer, 4, "a%n", &count), 1);
    // The format is refused before anything is printed, so even the "a" ahead of the directive is
    // missing, and `count` keeps its -1.
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkPrintf("a%hhn", &count), 1); }), "");
    EXPECT_EQ(count, -1);
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkPrintf("%*lld %g%%", 3, 1LL, 1e10), 0); }), "  1 1e+10%");
}

TEST(TextPrinting, RefusesAWidthOrPrecisionAbove9999)
{
    char buffer[8];
    EXPECT_EQ(YkSprintf(buffer, sizeof buffer, "%9999d", 5), 1); // cut, but printed
    EXPECT_STREQ(buffer, "       ");
    for (const char* format : {"%10000d", "%-4000000d", "%.2147483647d", "%5.99999999999x"}) {
        EXPECT_EQ(YkSprintf(buffer, sizeof buffer, format, 5), 1) << format;
        EXPECT_STREQ(buffer, "") << format;
        EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkPrintf(format, 5), 1); }), "") << format;
    }
    // The same for a width or a precision that an argument gives.
    for (const int width : {10000, -10000, 4'000'000, INT_MAX, INT_MIN}) {
        // The width is the second argument, behind a double, so the check has to step over each
        // argument by its type to find it. The magnitude counts, hence -10000 is refused too.
        EXPECT_EQ(YkSprintf(buffer, sizeof buffer, "%g%*d", 1.5, width, 5), 1) << width;
        EXPECT_STREQ(buffer, "") << width;
    }
    for (const int precision : {10000, 4'000'000, INT_MAX})
        EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkPrintf("%s%.*f", "a", precision, 1.5), 1); }), "") << precision;
    // A negative width means left-justified: "1.5" is followed by "5" and two blanks.
    EXPECT_EQ(YkSprintf(buffer, sizeof buffer, "%g%*d", 1.5, -3, 5), 0);
    EXPECT_STREQ(buffer, "1.55  ");
    // A negative precision is none at all.
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkPrintf("%s%.*f", "a", INT_MIN, 1.5), 0); }), "a1.500000");
}

} // namespace
} // namespace tesk::test
