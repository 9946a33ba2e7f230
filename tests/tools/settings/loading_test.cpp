#include "support/faults.h"
#include "support/installation.h"
#include "support/language.h"
#include "support/settings.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace tesk::test;
using std::filesystem::exists;
using testing::ElementsAre;

namespace {

int merge(std::string line)
{
    return YkAcmMerge(line.data());
}

std::string chosenLocale()
{
    char locale[8];
    YkLangGetLocale(locale, sizeof locale);
    return locale;
}

TEST(SettingsFiles, ALineIsAKeyAndAValueWithoutQuotesOrOuterBlanks)
{
    const std::string longKey(70, 'k');
    loadSettings("# Comment = 1\r\n  Spaced key\t=  a = b  \r\nQuoted=\" x\"y \"\nTwice=1\nTwice=2\n"
                 "Blank = \"\"\nBlank=later\n=no key\nno value\nR5.Old=1\nR 5.Odd=2\nr5.Lower=3\n" +
                 longKey + "=cut");
    const std::pair<std::string, std::string> expected[] = {
        {"# Comment", "missing"}, {"Spaced key", "a = b"},
        {"Quoted", "x y"},        {"quoted", "missing"},
        {"Twice", "1"},           {"Blank", "later"},
        {"", "missing"},          {"no value", "missing"},
        {"Yk.Old", "1"},          {"R5.Old", "missing"},
        {"Yk.Odd", "2"},          {"r5.Lower", "3"},
        {longKey, "missing"},     {longKey.substr(0, 63), "cut"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(setting(key), value) << key;
}

TEST(SettingsFiles, AByteOrderMarkIsPartOfTheFirstKey)
{
    const std::string mark = "\xEF\xBB\xBF";
    loadSettings(mark + "First=1\nSecond=2\n");
    EXPECT_EQ(setting("First") + setting(mark + "First") + setting("Second"), "missing12");
    loadSettings(mark + "# comment\nFirst=1\n");
    EXPECT_EQ(setting("First"), "1");
}

TEST(SettingsFiles, TheHostsFileComesSecondAndEitherMayBeMissing)
{
    EXPECT_EQ(YkAcmLoad(), 0);
    std::strcpy(YgConfigName, "host.cfg");
    writeFile("shared/host.cfg", "Both=host\nHost=1\n");
    YkPathSet("shared");
    EXPECT_EQ(YkAcmLoad(), 0);
    EXPECT_EQ(setting("Both"), "host");

    loadSettings("Both=user\n");
    EXPECT_EQ(setting("Both") + setting("Host"), "user1");

    writeFile("_config", "# nothing\n");
    EXPECT_EQ(YkAcmLoad(), 1);
    EXPECT_EQ(setting("Host"), "missing");
    EXPECT_TRUE(exists("_config"));
}

TEST(SettingsFiles, OnlyAFileThatIsNotTextIsSetAside)
{
    startTools();
    loadSettings("Earlier=1\n");
    writeFile("damaged", "Key=\x01\n");
    EXPECT_EQ(YkAcmLoadFile("damaged"), 1);
    EXPECT_EQ(setting("Earlier"), "missing");
    EXPECT_FALSE(exists("damaged"));
    EXPECT_EQ(readFile("damaged.bak"), "Key=\x01\n");

    std::filesystem::create_directory("unopenable");
    EXPECT_EQ(YkAcmLoadFile("unopenable"), 1);
    EXPECT_TRUE(exists("unopenable"));
    EXPECT_THAT(takeAlerts(), ElementsAre(25, 23));
}

TEST(SettingsFiles, BeforeToolsStartsADamagedFileIsSetAsideWithoutAReason)
{
    writeFile("_config", std::string("\xFF\xFEY\0k\0", 6)); // UTF-16
    EXPECT_EQ(printedBy([] { EXPECT_EQ(YkAcmLoad(), 1); }), "Invalid error file id (-1).\n");
    EXPECT_THAT(takeHostTexts(), testing::IsEmpty());
    EXPECT_TRUE(exists("_config.bak") && !exists("_config"));
    EXPECT_EQ(YkAcmLoad(), 0);
}

TEST(SettingsFiles, RunningOutOfMemoryLeavesTheFileWhereItIs)
{
    startTools();
    std::string lines;
    for (int index = 0; index < 40; ++index) lines += "Key" + std::to_string(index) + "=value\n";
    writeFile("_config", lines);
    sweep<AllocationFault>([&](auto attempt) {
        int result = -1;
        const bool failed = attempt([&] { result = YkAcmLoad(); });
        EXPECT_EQ(result, failed);
        EXPECT_EQ(setting("Key0") + setting("Key39"), failed ? "missingmissing" : "valuevalue");
        EXPECT_EQ(readFile("_config"), lines);
    });
}

TEST(SettingsFiles, ABlankBackupFolderLiesAmongTheUsersFiles)
{
    char folder[260];
    YkPathUserFiles(folder, sizeof folder);
    loadSettings("R5.ArchiveBackup = \"\"\n");
    EXPECT_EQ(setting("Yk.ArchiveBackup"), std::string(folder) + "\\_bak");
    loadSettings("Yk.ArchiveBackup = D:\\old\n");
    EXPECT_EQ(setting("Yk.ArchiveBackup"), "D:\\old");
}

class LanguageSetting : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(LanguageSetting, ChoosesAnInstalledLanguageOrEnglishUnlessOneIsChosen)
{
    const auto& [written, chosen] = GetParam();
    for (const char* locale : {"en_US", "de_DE", "it_IT", "zh_CN"}) installLanguage(locale);
    for (const std::string& value : {written, std::string("it_IT")}) {
        loadSettings("Yk.uiLang = " + value);
        EXPECT_EQ(setting("Yk.uiLang"), chosen);
        EXPECT_EQ(chosenLocale(), chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, LanguageSetting,
                         testing::Values(std::pair("de_DE", "de_DE"), std::pair("zh_CHS", "zh_CN"),
                                         std::pair("fr_FR", "en_US"), std::pair("", "en_US")));

TEST(SettingsFiles, WithoutItsFolderNotEvenEnglishIsChosen)
{
    installLanguage("de_DE");
    loadSettings("Yk.uiLang = fr_FR\n");
    EXPECT_EQ(setting("Yk.uiLang"), "en_US");
    EXPECT_EQ(chosenLocale(), "");
}

TEST(ChangingSettings, MergeFindsTheKeyInAnyCaseAndTakesItsSpelling)
{
    const std::string longKey(75, 'k');
    for (const std::string& line : std::initializer_list<std::string>{
             "yk.size = 1", "R5.Size = \"a longer value\"", "Yk.Size =", "no equals sign", "R5.Session = x",
             "Yk.PaperSizes = A4", "Yk.PaperSizes = A3,YKGL", longKey + "=1", longKey + "=2"})
        EXPECT_EQ(merge(line), 0) << line;
    EXPECT_EQ(setting("Yk.Size"), "a longer value");
    EXPECT_EQ(setting("yk.size"), "missing");
    EXPECT_EQ(setting("Yk.Session"), "missing");
    EXPECT_EQ(setting("Yk.PaperSizes"), "A4");
    EXPECT_EQ(setting(longKey.substr(0, 63)), "2");
}

TEST(ChangingSettings, ModStoresAValueAsItIsButAddsOneAsALine)
{
    EXPECT_EQ(YkAcmMod("Key", "too early"), 1);
    loadSettings("Key=1\n");
    EXPECT_EQ(YkAcmMod(nullptr, "x") + YkAcmMod("Key", nullptr), 2);

    const std::string raw = " \"" + std::string(1500, 'v');
    EXPECT_EQ(YkAcmMod("Key", raw.c_str()) + YkAcmMod("key", " \"new\" ") + YkAcmMod("R5.Long", raw.c_str()),
              0);
    EXPECT_EQ(setting("Key"), raw);
    EXPECT_EQ(setting("key"), "new");
    EXPECT_EQ(setting("Yk.Long"), std::string(1023 - std::strlen("R5.Long = \" \""), 'v'));

    EXPECT_EQ(YkAcmFree(), 0);
    EXPECT_EQ(setting("Key"), "missing");
}

TEST(ChangingSettings, AnIntegerKeepsASwitchASwitchAndIsNeverCut)
{
    const std::tuple<const char*, int, const char*> cases[] = {{"No", 1, "yes"},
                                                               {"y", 0, "no"},
                                                               {"yes", 1000, "1000"},
                                                               {"7", 1, "1"},
                                                               {"7", INT32_MIN, "-2147483648"}};
    for (const auto& [before, value, after] : cases) {
        loadSettings(std::string("Key=") + before);
        EXPECT_EQ(YkAcmInt("Key", value), 0);
        EXPECT_EQ(setting("Key"), after);
    }
    EXPECT_EQ(YkAcmInt("Other", 1), 1);
    EXPECT_EQ(setting("Other"), "missing");
}

TEST(ChangingSettings, RunningOutOfMemoryKeepsTheOldSetting)
{
    startTools();
    const std::function<int()> changes[] = {
        [] { return YkAcmMod("Key", "12345"); },
        [] { return YkAcmInt("Key", 12345); },
        [] { return merge("Key=12345"); },
    };
    for (const auto& change : changes)
        sweep<AllocationFault>([&](auto attempt) {
            loadSettings("Key=1");
            int result = -1;
            const bool failed = attempt([&] { result = change(); });
            EXPECT_EQ(result, failed);
            EXPECT_EQ(setting("Key"), failed ? "1" : "12345");
        });
}

} // namespace
