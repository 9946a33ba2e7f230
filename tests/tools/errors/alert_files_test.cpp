/*
 * Pins how alert files are registered, parsed and looked up. Most tests write bytes below text,
 * register the file and read alert 5 back, with tables of contents run through expectAlerts. A
 * file is read at the look-up and not when it is registered, so tests can change the language, or
 * move or remove the file, between the two steps.
 */
#include "support/faults.h"
#include "support/language.h"
#include "support/scratch.h"
#include "tesk/tools/error_log.h"
#include "tesk/tools/text_files.h"

#include "support/code_page.h"

#include <gmock/gmock.h>

#include <random>

using namespace tesk::test;
using namespace std::string_literals;

namespace {

// Calls with the default name overwrite one file and get the same id back, so a long table takes
// up one of the 128 places.
int install(const std::string& bytes, const std::string& name = "Test.ALERT")
{
    writeFile("text/" + name, bytes);
    int id = -1;
    EXPECT_EQ(YkErrLoadFile(name.c_str(), &id), 0);
    return id;
}

/// Alert 5 of a file with those bytes, as "level:text".
std::string alertIn(const std::string& bytes)
{
    // The odd starting values show whether a failed look-up left its outputs alone. Only a result
    // of 1 with both untouched becomes "none".
    int level = -7;
    char text[600] = "untouched";
    const int result = YkErrGet(install(bytes), 5, &level, text, sizeof text);
    const std::string found = std::to_string(level) + ":" + text;
    return result == 1 && found == "-7:untouched" ? "none" : found;
}

void expectAlerts(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [file, expected] : cases) EXPECT_EQ(alertIn(file), expected) << file;
}

TEST(AlertFiles, ALineIsANumberAnOptionalLevelAndAText)
{
    // With two commas the middle part is read as the level, so "Open" counts as 0 and is lost from
    // the text. With one comma there is no level, and "5,2" has the text "2". Without a language
    // the first match wins and tagged lines do not count. Ctrl-Z, which ends a file read in
    // Windows text mode, must not end this one.
    expectAlerts({
        {"5,1,First\n5,Second\n", "1:First"},
        {"4,x\r\n\r\n \t+5th,2,Open, retry \r\n", "2:Open, retry "},
        {"5,Open, retry\n", "0: retry"},
        {"5,,Plain\n", "0:Plain"},
        {"5,2\n", "0:2"},
        {"5,\n", "0:"},
        {"5,Unended\r", "0:Unended\r"},
        {"   #5,Comment\n5\n[de]5,Tagged\n5,%d%n\n", "0:%d%n"},
        {"5,Up to\0 the NUL\n"s, "0:Up to"},
        {"\x1A\n5,After Ctrl-Z\n", "0:After Ctrl-Z"},
        {"50,x\n-5,x\n99999999999999999999,x\n", "none"},
        {"", "none"},
    });
}

TEST(AlertFiles, OnlyTheNextLineThatCountsCanTranslateAnAlert)
{
    useLanguage("de_DE");
    // After a match the search goes on to the next line that counts, passing over comments, blank
    // lines, lines without a comma and other languages. If that line has the same number, it
    // replaces level and text, even untagged, as "Second" shows. If it has another number, the
    // search ends, so a later translation is not reached.
    expectAlerts({
        {"5,1,Disk full\n[DE]5,2,Platte voll\n", "2:Platte voll"},
        {"5,1,Disk full\n[fr]5,Plein\n# note\n\nno comma\n  [de]5,2,Voll\n[de]5,Third\n", "2:Voll"},
        {"5,1,Disk full\n6,0,Other\n[de]5,2,Platte voll\n", "1:Disk full"},
        {"5,1,Disk full\n[de]6,0,Anderes\n", "1:Disk full"},
        {"5,First\n5,Second\n", "0:Second"},
        {"[de]5,Allein\n", "0:Allein"},
        {"[den]5,x\n[d", "none"},
    });
}

TEST(AlertFiles, ALanguageChosenLaterAppliesToTheNextLookUp)
{
    const int file = install("5,Full\n[de]5,Voll\n");
    char text[8];
    EXPECT_STREQ(YkErr(file, 5, text, sizeof text), "Full");
    useLanguage("de_DE");
    EXPECT_STREQ(YkErr(file, 5, text, sizeof text), "Voll");
    // A size of 3 leaves room for two characters and the terminator.
    EXPECT_STREQ(YkErr(file, 5, text, 3), "Vo");
    EXPECT_STREQ(YkErr(file, 6, text, sizeof text), "");
}

TEST(AlertFiles, ALongLineIsCutBetweenCharactersAndItsRestDropped)
{
    useCodePage(kJapanese);
    // With "5," and the line end "\r\n" this makes 256 bytes. One character fewer leaves a single
    // byte, too little for the first character of JP_TABLE. In the last two cases "5,Rest" begins
    // right at the cut or one byte after it, and must not pass for a new line.
    const std::string fits(252, 'x');
    expectAlerts({
        {"5," + fits + "\r\n", "0:" + fits},
        {"5," + fits + std::string(100000, 'y') + "\n", "0:" + fits},
        {"5," + fits.substr(1) + JP_TABLE "\n", "0:" + fits.substr(1)},
        {"4," + fits + "5,Rest\n", "none"},
        {"4," + fits + "x5,Rest\n5,Next\n", "0:Next"},
    });
}

TEST(AlertFiles, RandomBytesNeverGiveMoreThanALine)
{
    useLanguage("de_DE");
    std::mt19937 random(1);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(20000, '\0');
        // Half the bytes come from the nine characters that mean something to the parser, so that
        // near-valid lines turn up often. The fixed seed repeats the same bytes in each run.
        for (char& byte : bytes)
            byte = random() % 2 ? "5,[de]\n\r#"[random() % 9] : static_cast<char>(random());
        // A level takes at most 11 characters, so with the colon and 252 bytes of text the result
        // stays within 264.
        EXPECT_LT(alertIn(bytes).size(), 270u);
    }
}

TEST(AlertFiles, AFileKeepsItsIdAndThereIsRoomFor128)
{
    for (int id = 0; id < 128; ++id) ASSERT_EQ(install("", std::to_string(id)), id);
    // A name that is already registered is found again even when the table is full.
    EXPECT_EQ(install("", "127"), 127);
    EXPECT_EQ(install("", "0"), 0);

    writeFile("text/another", "");
    int id = -1;
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(YkErrLoadFile("another", &id), 1); }),
              "Unable to log more than 128 error files.\n");
    EXPECT_EQ(id, -1);
}

TEST(AlertFiles, TroubleWithAFileIsPrintedAndNeverLogged)
{
    const int removed = install("5,x\n");
    std::filesystem::remove("text/Test.ALERT");

    int id = -1, level = 0;
    char text[8];
    const std::string printed = printedBy([&] {
        EXPECT_EQ(YkErrLoadFile(nullptr, &id), 1);
        EXPECT_EQ(YkErrLoadFile(std::string(256, 'n').c_str(), &id), 1);
        EXPECT_EQ(YkErrLoadFile("None%s", &id), 1);
        // -1 and 128 lie outside the table, 127 is inside it but has no name to print, and the
        // last id has a name whose file is gone.
        for (const int file : {-1, 128, 127, removed})
            EXPECT_EQ(YkErrGet(file, 5, &level, text, sizeof text), 1);
    });
    EXPECT_EQ(printed, "Error file name is longer than 255 characters.\n"
                       "Error file name is longer than 255 characters.\n"
                       "Unable to access error file None%s.\n"
                       "Invalid error file id (-1).\n"
                       "Invalid error file id (128).\n"
                       "Unable to access error file .\n"
                       "Unable to access error file .\\text\\Test.ALERT.\n");
    EXPECT_EQ(id, -1);
    EXPECT_EQ(YgErrOccurred, 0);
}

TEST(AlertFiles, AnAlertCanBeReadWhenNoMemoryIsLeft)
{
    const int file = install("5,Out of memory\n");
    char text[32];
    // Begins after the file is registered, so that only the look-up has to manage without memory.
    const AllocationFault fault;
    EXPECT_STREQ(YkErr(file, 5, text, sizeof text), "Out of memory");
}

TEST(AlertFiles, DeferredRecordsWaitUntilTheirFileCanBeRead)
{
    const int first = install("1,0,Grave\n3,0,Grave too\n", "First");
    const int second = install("4,0,Later\n", "Second");
    // First has no alert 2 and 77 is no registered file, so those two records can never be
    // resolved. The others have level 0 in their files, against the 2 they are logged with.
    const std::pair<int, int> records[] = {{first, 3}, {first, 1}, {first, 2}, {77, 9}, {second, 4}};
    for (const auto& [file, number] : records) YkErrLogVa(file, number, 2, "", 0, "as logged");

    std::filesystem::rename("text/Second", "away");
    EXPECT_EQ(
        printedBy([] { EXPECT_EQ(YkErrDisplay(), 1); }),
        "Unable to get error 2.\nUnable to get error 9.\nUnable to access error file .\\text\\Second.\n");

    std::filesystem::rename("away", "text/Second");
    // Alerts 2 and 9 are not looked up again, so nothing is printed, while the record of Second is
    // now resolved. Three records count at level 0, and all five at level 2, which includes the
    // levels below it.
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkErrCntLevel(0), 3); }), "");
    EXPECT_EQ(YkErrCntLevel(2), 5);
}

} // namespace
