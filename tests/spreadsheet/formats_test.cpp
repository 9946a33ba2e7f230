/*
 * Tests how font and edge records are reset, written to the application and read back. The
 * fixture's tests each start with a new sheet and an empty journal, and put in odd values or
 * failures by replacing the application's answers. Expected numbers come from two places: the
 * record's own defaults, such as size 12 and vertical alignment -4108, and the initial values in
 * the application's member table, such as 11 and -4107.
 */
#include "spreadsheet/fixture.h"

#include "support/code_page.h"

#include <cstring>

namespace tesk::test {
namespace {

using namespace YK::NQExcel;

auto fieldsOf(const Font& font)
{
    // The name becomes a std::string so that tuples compare its characters and not the address of
    // an array; it must be terminated.
    return std::tuple(font.size, font.colorIndex, font.color, font.horizontalAlignment,
                      font.verticalAlignment, font.bold, font.italic, font.underline, std::string(font.name));
}

class SpreadsheetFormats : public testing::Test, protected OpenSheet {
protected:
    /// The font that is read when `property` has this value.
    Font readWith(const std::string& property, const Datum& value)
    {
        // The answer replaces the one set before, so several reads in one test do not add up.
        application.answer(property, value);
        Font font;
        EXPECT_EQ(session.GetFontFormat(1, 1, 2, 2, font, kWholeFont), S_OK);
        return font;
    }
};

TEST(SpreadsheetRecords, StartWithTheDefaultsAndReturnToThem)
{
    Font font;
    EXPECT_EQ(fieldsOf(font), std::tuple(12, -4105, -4105, -4108, -4108, 0, 0, 0, "YK Simplex Roman"));
    font.size = font.bold = 1;
    Font copy;
    copy = font;
    EXPECT_EQ(fieldsOf(copy), fieldsOf(font));

    // Reset takes the default name at the time of the call, so a change to this shared buffer
    // shows; the copy made earlier holds the old name to put back.
    std::strcpy(YgFnDefName, "Other");
    font.Reset();
    EXPECT_EQ(fieldsOf(font), std::tuple(12, -4105, -4105, -4108, -4108, 0, 0, 0, "Other"));
    std::strcpy(YgFnDefName, copy.name);

    _Excel_Edge_Stlye edge;
    edge.color = edge.lineStyle = edge.weight = edge.colorIndex = 9;
    edge.Reset();
    EXPECT_EQ(std::tie(edge.lineStyle, edge.weight, edge.colorIndex, edge.color),
              std::tuple(1, 2, -4105, -4105));
}

TEST_F(SpreadsheetFormats, AFontIsReadBackAsFarAsTheMaskAsks)
{
    Font font;
    font.size = 10.3;
    font.colorIndex = 3;
    font.color = 0xFF'0000;
    font.horizontalAlignment = -4131;
    font.verticalAlignment = -4160;
    font.italic = font.underline = 7;
    std::strcpy(font.name, "Mono");
    ASSERT_EQ(session.SetFontFormat(1, 1, 2, 2, font, kWholeFont), S_OK);

    EXPECT_EQ(session.GetFontFormat(1, 1, 2, 2, font, kWholeFont), S_OK);
    // 10.3 comes back as its single-precision neighbour. The color index stays at its default
    // because the application has no get for it, and any 7 that was set reads as 1.
    EXPECT_EQ(fieldsOf(font),
              std::tuple(10.300000190734863, -4105, 0xFF'0000, -4131, -4160, 0, 1, 1, "Mono"));
    // The two bits of 0x28 bring back vertical alignment and italic; every other field returns to
    // its default.
    EXPECT_EQ(session.GetFontFormat(1, 1, 2, 2, font, 0x28), S_OK);
    EXPECT_EQ(fieldsOf(font), std::tuple(12, -4105, -4105, -4108, -4160, 0, 1, 0, "YK Simplex Roman"));
    EXPECT_EQ(session.GetCharactersFontFormat(0, 0, 1, 1, font, kWholeFont), S_OK);
    EXPECT_EQ(fieldsOf(font), fieldsOf(Font()));
}

TEST_F(SpreadsheetFormats, ValuesAreTakenByTheirType)
{
    EXPECT_EQ(readWith("Horizontal", short{-4131}).horizontalAlignment, -4131);
    EXPECT_EQ(readWith("Color", 255.9f).color, 255);
    // 1e30 fits no integer field, so the default remains.
    EXPECT_EQ(readWith("Color", 1e30).color, -4105);
    EXPECT_EQ(readWith("Bold", true).bold, 1);
    // The low 16 bits are zero here, so a test of those alone would read false.
    EXPECT_EQ(readWith("Bold", 0x1'0000).bold, 1);
    EXPECT_EQ(readWith("Underline", 5).underline, 1);
    EXPECT_EQ(readWith("Underline", 1).underline, 0);
    EXPECT_EQ(readWith("Underline", -4119).underline, 0);

    const Datum mixed = Datum::of(VT_NULL);
    EXPECT_EQ(readWith("Vertical", mixed).verticalAlignment, -4108);
    // The pattern needs a dot after Font, so the get of the font object itself still succeeds. The
    // alignments belong to the range and show the application's 1 and -4107.
    EXPECT_EQ(fieldsOf(readWith(".Font.", mixed)),
              std::tuple(12, -4105, -4105, 1, -4107, 0, 0, 0, "YK Simplex Roman"));
}

TEST_F(SpreadsheetFormats, ALongNameIsCutBetweenCharacters)
{
    const std::string start(61, 'a');
    EXPECT_EQ(readWith("Name", start + "bcd").name, start + "b");

    useCodePage(kJapanese);
    // A cut after 62 bytes would keep half of the two-byte character, so it is dropped whole and
    // 61 letters remain.
    EXPECT_EQ(readWith("Name", start + "<2022>\\").name, start) << "whose bytes are one character there";
    useCodePage(kWestern);
}

TEST_F(SpreadsheetFormats, ANameThatFillsTheFieldIsNotReadBeyondIt)
{
    Font font;
    std::memset(static_cast<void*>(&font), 'a', sizeof font);
    EXPECT_EQ(session.SetFontFormat(1, 1, 1, 1, font, kFontName), S_OK);
    EXPECT_EQ(application.journal.back(), "R1C1.Font.Name = '" + std::string(64, 'a') + "'");
}

TEST_F(SpreadsheetFormats, TheWriterGoesOnAfterAFailureAndTheReaderStops)
{
    application.intercept = [](const std::string& call) -> std::optional<Answer> {
        if (call.find("Color") != std::string::npos) return Failure{kInjected};
        if (call.find("Name") != std::string::npos) return Failure{};
        return std::nullopt;
    };
    Font font;
    // The put of the name fails later with another status, yet the first failure is the one
    // returned.
    EXPECT_EQ(session.SetFontFormat(1, 1, 1, 1, font, kWholeFont), kInjected);
    EXPECT_EQ(application.journal.back(), "R1C1.Font.Name = 'YK Simplex Roman'");

    EXPECT_EQ(session.GetFontFormat(2, 2, 2, 2, font, kWholeFont), E_FAIL);
    EXPECT_EQ(application.journal.back(), "R2C2.Font.Color");
    // Size was read before the color failed, and R2C2 has its own entry, so the application's
    // initial 11 is seen.
    EXPECT_EQ(font.size, 11);
}

} // namespace
} // namespace tesk::test
