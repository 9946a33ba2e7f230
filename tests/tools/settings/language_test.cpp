#include "support/environment.h"
#include "support/import_patch.h"
#include "support/language.h"
#include "tesk/tools/text.h"
#include "tesk/tools/text_encoding.h"

#include <gmock/gmock.h>

#include <clocale>
#include <regex>

using namespace tesk::test;

namespace {

/// The current language as "name tag locale suffix".
std::string described()
{
    char name[32] = "?", tag[8] = "?", locale[8] = "?", suffix[8] = "?";
    YkLangGet(name, sizeof name, nullptr, 0);
    YkLangGet(nullptr, 0, tag, sizeof tag);
    YkLangGetLocale(locale, sizeof locale);
    YkLangString(suffix, sizeof suffix);
    return std::string(name) + " " + tag + " " + locale + " " + suffix;
}

int chooseFrom(std::vector<const char*> arguments)
{
    return YkLangFromCmd(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()));
}

/// What choosing the language prints, with the runtime's own names of locales left out.
std::string printedByChoosing(const char* locale)
{
    installLanguage(locale);
    const std::string printed = printedBy([&] { EXPECT_EQ(YkLangSet(locale), 0); });
    return std::regex_replace(printed, std::regex("locale: \"(?!C\")[^\"]+\""), "locale: *");
}

/// While it lives, the user's default locale is simplified Chinese.
class ChineseUser {
public:
    ChineseUser() { setVariable("LC_ALL", "zh_CN.UTF-8"); }

private:
    static char* setLocale(int category, const char* name)
    {
        return std::setlocale(category, kIsWindows && name && !*name ? "Chinese-simplified" : name);
    }

    ImportPatch patch_{"setlocale", setLocale};
};

TEST(Language, OnlyAKnownInstalledLocaleIsChosenAndOnlyOnce)
{
    for (const char* locale : {"de_DE", "fr_FR", "xx_XX"}) installLanguage(locale);
    for (const char* locale : {"", "it_IT", "xx_XX", "DE_de"}) EXPECT_EQ(YkLangSet(locale), 1) << locale;
    EXPECT_EQ(described(), "   ");

    EXPECT_EQ(YkLangSet("de_DE"), 0);
    EXPECT_EQ(YkLangSet("fr_FR"), 1);
    EXPECT_EQ(chooseFrom({"tesk", "-fr"}), 1);
    EXPECT_EQ(YkLangFree(), 0);
    EXPECT_EQ(described(), "German [de] de_DE _Deu");

    EXPECT_EQ(YkLangVerify("GERMAN"), 1);
    EXPECT_EQ(YkLangVerify("DoubleByte") + YkLangVerify("Chinese"), 0);
    EXPECT_EQ(YkLangIsChanged("de_DE"), 0);
    EXPECT_EQ(YkLangIsChanged("de_de") + YkLangIsChanged("zh_CN"), 2);
}

TEST(Language, TheFirstSwitchOfAnInstalledLanguageChooses)
{
    for (const char* locale : {"de_DE", "it_IT", "zh_CN"}) installLanguage(locale);
    EXPECT_EQ(chooseFrom({"-de", "-xx", "de", "-", "", "--de", "-deu", "-chs", "-Fr"}), 1);
    EXPECT_EQ(chooseFrom({"tesk", "-Fr", "/DE", "-it"}), 0);
    EXPECT_EQ(described(), "German [de] de_DE _Deu");
}

class EachLanguage : public testing::TestWithParam<std::tuple<const char*, const char*, const char*, int>> {};

TEST_P(EachLanguage, HasItsSwitchNameAndGroup)
{
    const auto [argument, locale, description, isDoubleByte] = GetParam();
    installLanguage(locale);
    ASSERT_EQ(chooseFrom({"tesk", argument}), 0);
    EXPECT_EQ(described(), description);
    EXPECT_EQ(YkLangVerify("doublebyte"), isDoubleByte);

    const bool isSimplified = described().starts_with("Chinese-simplified");
    EXPECT_EQ(YkLangVerify("chinese"), isSimplified);
    EXPECT_EQ(YkLangIsChanged("zh_CN") + YkLangIsChanged("zh_CHS"), isSimplified ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Language, EachLanguage,
    testing::Values(std::tuple("-en", "en_US", "English [en] en_US ", 0),
                    std::tuple("-ch", "zh_CN", "Chinese-simplified [Ch] zh_CN _Chs", 1),
                    std::tuple("-chs", "zh_CHS", "Chinese-simplified [Chs] zh_CHS _Chs", 1),
                    std::tuple("-cht", "zh_TW", "Chinese-traditional [Cht] zh_TW _Cht", 1),
                    std::tuple("/th", "th_TH", "Thai [Th] th_TH _Tha", 1),
                    std::tuple("-LV", "lv_LV", "Latvia [Lv] lv_LV _Lav", 0)));

constexpr const char* kSwitchedToChinese = "Current locale: \"C\"\n"
                                           "Setting locale: *\n"
                                           "Current multibyte codepage: \"1252\"\n"
                                           "Current multibyte codepage: \"936\"\n"
                                           "Current locale: ";

TEST(Language, ASingleByteLanguageLeavesTheLocaleAlone)
{
    const ChineseUser user;
    EXPECT_EQ(printedByChoosing("en_US"), "Current multibyte codepage: \"1252\"\nCurrent locale: \"C\"\n");
}

TEST(Language, ADoubleByteLanguageTakesTheUsersLocaleAndItsCodePage)
{
    const ChineseUser user;
    EXPECT_THAT(printedByChoosing("ja_JP"), testing::StartsWith(kSwitchedToChinese));
    EXPECT_EQ(YkLangGetCodePage(), 936u);
    EXPECT_EQ(YkStrlen("\xD6\xD0\xCE\xC4"), 2);
}

TEST(Language, EnglishOnAChineseSystemHandlesDoubleByteText)
{
    if (!kIsWindows) GTEST_SKIP() << "Linux has no system code page of its own";
    const ImportPatch system(
        "GetACP", +[] { return 936u; });
    EXPECT_THAT(printedByChoosing("en_US"), testing::StartsWith(kSwitchedToChinese));
}

} // namespace
