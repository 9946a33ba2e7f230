#include "support/code_page.h"
#include "support/settings.h"
#include "tesk/tools/globals.h"

#include <array>

using namespace tesk::test;

namespace {

constexpr const char* kKey = "Key";

/// Gives the key exactly that value, blanks and all.
void store(const char* value)
{
    loadSettings("Key=x");
    ASSERT_EQ(YkAcmMod(kKey, value), 0);
}

TEST(SettingReaders, AMissingKeyClearsTheOutput)
{
    store("1,2,3");
    for (const char* key : {"key", static_cast<const char*>(nullptr)}) {
        int whole = 9, flag = 9, colour = 9;
        double real = 9;
        char text[4] = "old";
        EXPECT_TRUE(YkConfigInt(key, &whole) == 1 && whole == 0);
        EXPECT_TRUE(YkConfigVal(key, &real) == 1 && real == 0);
        EXPECT_TRUE(YkConfigString(key, sizeof text, text) == 1 && text[0] == '\0');
        EXPECT_TRUE(YkConfigYesOrNo(key, &flag) == 1 && flag == 0);
        EXPECT_TRUE(YkConfigRGB(key, &colour, &colour, &colour) == 1 && colour == 9);
        EXPECT_EQ(YkConfigNum(key) + YkConfigYes(key) + YkConfigNo(key) + YkConfigOpt(key, ",a"), 0);
        EXPECT_TRUE(YkConfigColor(key) == 16 && YkConfigVuColor(key) == 16);
    }
}

TEST(SettingReaders, NumbersAndSwitches)
{
    const struct {
        const char* value;
        int whole;
        double real;
        int yes, no;
    } cases[] = {{"yes", 1, 0, 1, 0}, {"YES", 0, 0, 1, 0}, {" \tNever", 0, 0, 0, 1},       {"n", 0, 0, 0, 1},
                 {"1", 1, 1, 0, 0},   {"", 0, 0, 0, 0},    {" -12.5e1mm", -12, -125, 0, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        store(row.value);
        int whole = 9, flag = 9;
        double real = 9;
        EXPECT_TRUE(YkConfigInt(kKey, &whole) == 0 && whole == row.whole && YkConfigNum(kKey) == row.whole);
        EXPECT_TRUE(YkConfigVal(kKey, &real) == 0 && real == row.real);
        EXPECT_TRUE(YkConfigYes(kKey) == row.yes && YkConfigNo(kKey) == row.no);
        EXPECT_TRUE(YkConfigYesOrNo(kKey, &flag) == !(row.yes || row.no) && flag == row.yes);
    }
}

TEST(SettingReaders, ATextIsCutToItsBuffer)
{
    store("abcd");
    char text[6] = "-----";
    EXPECT_TRUE(YkConfigString(kKey, 0, text) == 0 && text[0] == '-');
    EXPECT_EQ(YkConfigString(kKey, 4, text), 0);
    EXPECT_EQ(std::string(text, 5), std::string("abc\0-", 5));
}

TEST(SettingReaders, OptionsAndColoursIgnoreCaseAndBlanks)
{
    store(" Two Words");
    EXPECT_EQ(YkConfigOpt(kKey, "two,two words,TWOWORDS,twowords"), 3);
    EXPECT_EQ(YkConfigOpt(kKey, (std::string(31, ',') + "twowords").c_str()), 32);
    EXPECT_EQ(YkConfigOpt(kKey, (std::string(32, ',') + "twowords").c_str()), 0);

    const std::tuple<const char*, int, int> colours[] = {{"ignore", 0, 0},         {"Dark - Grey", 7, 7},
                                                         {"med-grey", 18, 18},     {"mauve", 16, 16},
                                                         {"-FROM PART-", 16, 255}, {"-from part-", 16, 16}};
    for (const auto& [name, colour, viewColour] : colours) {
        store(name);
        EXPECT_EQ(YkConfigColor(kKey), colour) << name;
        EXPECT_EQ(YkConfigVuColor(kKey), viewColour) << name;
    }
}

TEST(SettingReaders, ARedGreenAndBlueAreClampedAndAllNeeded)
{
    std::array rgb{1, 2, 3};
    store("10,20,");
    EXPECT_EQ(YkConfigRGB(kKey, &rgb[0], &rgb[1], &rgb[2]), 1);
    EXPECT_EQ(rgb, (std::array{1, 2, 3}));
    store("300, -5, 2 0, 7");
    EXPECT_EQ(YkConfigRGB(kKey, &rgb[0], &rgb[1], &rgb[2]), 0);
    EXPECT_EQ(rgb, (std::array{255, 0, 20}));
}

/// The channel "Mesh" as "on output append group level".
std::string meshChannel(int outputSize = 64)
{
    std::vector<char> output(outputSize, '?');
    int append = 9, group = 9, level = 9;
    const int isOn = YkGetDbgConfig("Mesh", output.data(), outputSize, &append, &group, &level);
    return (testing::Message() << isOn << ' ' << output.data() << ' ' << append << ' ' << group << ' '
                               << level)
        .GetString();
}

TEST(DebugChannels, AChannelThatIsOffHasNoDetails)
{
    const std::string details = "Debug.Mesh.File=log\nDebug.Mesh.Group=3\nDebug.Mesh.Level=4\n";
    const std::pair<std::string, std::string> cases[] = {{details, "0  0 0 0"},
                                                         {details + "Debug.Mesh=0", "0  0 0 0"},
                                                         {details + "Debug.Mesh=yes", "1 log 0 3 4"},
                                                         {"Debug.Mesh=2", "1 stderr 0 0 0"}};
    for (const auto& [lines, expected] : cases) {
        loadSettings(lines);
        EXPECT_EQ(meshChannel(), expected) << lines;
    }
}

TEST(DebugChannels, TheOutputIsAStreamOrAPlainFileName)
{
    useCodePage(kJapanese);
    const std::tuple<std::string, std::string, bool> cases[] = {
        {">>mesh_log-1+.txt now", "mesh_log-1+.txt", true},
        {">>stderr or stdout", "stdout", false},
        {"old>> log", "stderr", true},
        {">>my_stderr.txt", "stderr", false},
        {"STDOUT", "STDOUT", false},
        {"C:\\log", "C", false},
        {JP_TABLE "a\\b", JP_TABLE "a", false},
    };
    for (const auto& [file, output, appends] : cases) {
        loadSettings("Debug.Mesh=1\nDebug.Mesh.File=" + file);
        EXPECT_EQ(meshChannel(), "1 " + output + (appends ? " 1 0 0" : " 0 0 0"));
        EXPECT_STREQ(YgDbgFopenMode, appends ? "a" : "w") << file;
    }
    loadSettings("Debug.Mesh=1\nDebug.Mesh.File=" + std::string(400, 'n'));
    EXPECT_EQ(meshChannel(4), "1 nnn 0 0 0");
}

TEST(DebugChannels, TheGlobalSwitchesStayWithoutTheirSettings)
{
    loadSettings("Debug.ValidMac=yes\nDebug.DisplayLoc=2");
    EXPECT_TRUE(YkSetDbgCondCnfg() == 0 && YgCondDbg == 1);
    EXPECT_TRUE(YkSetDbgDspCnfg() == 1 && YgDbgDisplayLoc == 1);

    YkAcmFree();
    EXPECT_TRUE(YkSetDbgCondCnfg() == 1 && YgCondDbg == 1);
    EXPECT_TRUE(YkSetDbgDspCnfg() == 1 && YgDbgDisplayLoc == 1);

    loadSettings("Debug.ValidMac=2\nDebug.DisplayLoc=0");
    EXPECT_TRUE(YkSetDbgCondCnfg() == 0 && YgCondDbg == 0);
    EXPECT_TRUE(YkSetDbgDspCnfg() == 1 && YgDbgDisplayLoc == 0);
}

} // namespace
