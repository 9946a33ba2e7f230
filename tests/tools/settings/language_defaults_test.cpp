#include "support/environment.h"
#include "support/language.h"
#include "support/settings.h"
#include "tesk/tools/environment.h"

using namespace tesk::test;

namespace {

/// German is chosen in an installation that is the current folder.
class LanguageDefaults : public testing::Test {
protected:
    void SetUp() override
    {
        ProgramLocation program;
        program.moveTo(std::filesystem::absolute("tesk.exe"));
        YgTplCompile = 1;
        ASSERT_EQ(YkPathInit(), 0);
        useLanguage("de_DE");
        loadSettings("Yk.Units = inch\nMine = 1\n");
    }

    static void read(int mode, const std::string& lines)
    {
        writeFile("languages/de_DE/_config.lang", lines);
        EXPECT_EQ(YkLaDefaultRead(mode), 0);
    }

    static std::string defaultUnits()
    {
        char units[8];
        return YkLaDefaultString("Yk.Units", sizeof units, units) == 0 ? units : "missing";
    }
};

TEST_F(LanguageDefaults, HaveATableAndReadersOfTheirOwn)
{
    read(0, "R5.Units = mm\nSize = 2.5\nGrid = y\nRgb = 1,2,3\nColour = red\nView = -FROM PART-\n");
    EXPECT_EQ(defaultUnits(), "mm");
    EXPECT_EQ(setting("Yk.Units") + " " + setting("Size"), "inch missing");

    int whole = 0, red = 0, green = 0, blue = 0;
    double real = 0;
    EXPECT_TRUE(YkLaDefaultInt("Size", &whole) == 0 && whole == 2);
    EXPECT_TRUE(YkLaDefaultVal("Size", &real) == 0 && real == 2.5);
    EXPECT_TRUE(YkLaDefaultYesOrNo("Grid", &whole) == 0 && whole == 1);
    EXPECT_TRUE(YkLaDefaultRGB("Rgb", &red, &green, &blue) == 0 && red == 1 && green == 2 && blue == 3);
    EXPECT_EQ(YkLaDefaultOpt("Yk.Units", "inch,mm"), 2);
    EXPECT_TRUE(YkLaDefaultColor("Colour") == 2 && YkLaDefaultVuColor("View") == 255);
    EXPECT_TRUE(YkLaDefaultColor("View") == -1 && YkLaDefaultVuColor("Mine") == -1);
}

TEST_F(LanguageDefaults, AreReadOnceUntilTheTablesAreFreed)
{
    EXPECT_EQ(YkLaDefaultRead(0), 0);
    read(0, "Yk.Units = \x01\n");
    EXPECT_EQ(defaultUnits(), "missing");

    read(0, "Yk.Units = mm\n");
    read(1, "Yk.Units = cm\n");
    EXPECT_EQ(defaultUnits() + " " + setting("Yk.Units"), "mm inch");

    YkAcmFree();
    read(0, "Yk.Units = cm\n");
    EXPECT_EQ(defaultUnits(), "cm");
}

TEST_F(LanguageDefaults, CanOverwriteAndExtendTheSettings)
{
    read(1, "R5.Units = \"mm\"\nMine =\nPaper = A4\n");
    EXPECT_EQ(setting("Yk.Units") + " " + setting("Mine") + " " + setting("Paper"), "mm 1 A4");
    EXPECT_EQ(defaultUnits(), "missing");
}

} // namespace
