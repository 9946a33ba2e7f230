#include "tesk/tools/language.h"

#include "platform/code_page.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/text.h"
#include "tools/result.h"
#include "tools/settings/languages.h"
#include "tools/text/multibyte.h"

#include <algorithm>

using namespace tesk;

namespace {

constexpr std::string_view kSimplifiedChinese = "Chinese-simplified";
constexpr std::string_view kTraditionalChinese = "Chinese-traditional";
constexpr std::string_view kDoubleByteGroup[] = {"Korean", "Japanese", kSimplifiedChinese,
                                                 kTraditionalChinese, "Thai"};

constexpr YsLangRec kNoLanguage;
constexpr YsLangRec kLanguages[] = {
    {"[en]", "", "English", "en_US"},
    {"[Nl]", "_Nld", "Dutch", "nl_NL"},
    {"[Da]", "_Dan", "Danish", "da_DK"},
    {"[Fr]", "_Fra", "French", "fr_FR"},
    {"[de]", "_Deu", "German", "de_DE"},
    {"[It]", "_Ita", "Italian", "it_IT"},
    {"[Jp]", "_Jpn", "Japanese", "ja_JP"},
    {"[Ko]", "_Kor", "Korean", "ko_KR"},
    {"[Pt]", "_Ptb", "Portuguese", "pt_PT"},
    {"[Es]", "_Esn", "Spanish", "es_ES"},
    {"[Chs]", "_Chs", kSimplifiedChinese, "zh_CHS", 936},
    {"[Cht]", "_Cht", kTraditionalChinese, "zh_TW", 950},
    {"[Ch]", "_Chs", kSimplifiedChinese, "zh_CN", 936},
    {"[Th]", "_Tha", "Thai", "th_TH", 874},
    {"[El]", "_Ell", "Greek", "el_GR", 1253},
    {"[Fi]", "_Fin", "Finnish", "fi_FI"},
    {"[Ru]", "_Rus", "Russian", "ru_RU"},
    {"[Cs]", "_Csy", "Czech", "cs_CZ"},
    {"[Hu]", "_Hun", "Hungarian", "hu_HU"},
    {"[Is]", "_Isl", "Icelandic", "is_IS"},
    {"[No]", "_Nor", "Norwegian", "no_NO"},
    {"[Pl]", "_Plk", "Polish", "pl_PL"},
    {"[Sk]", "_Sky", "Slovak", "sk_SK"},
    {"[Sv]", "_Sve", "Swedish", "sv_SE"},
    {"[Tr]", "_Trk", "Turkish", "tr_TR", 1254},
    {"[Lv]", "_Lav", "Latvia", "lv_LV"},
};

const YsLangRec* current = &kNoLanguage;

bool isDoubleByte(const YsLangRec& language)
{
    return std::ranges::find(kDoubleByteGroup, language.name) != std::end(kDoubleByteGroup);
}

/// The kind of Chinese for which the system is set up, or null.
const YsLangRec* systemsChinese()
{
    const unsigned codePage = platform::systemCodePage();
    for (const YsLangRec& language : kLanguages)
        if (language.codePage == codePage && language.name.starts_with("Chinese")) return &language;
    return nullptr;
}

void printLocale()
{
    YkPrintf("Current locale: \"%s\"\n", platform::currentLocale());
}

void printCodePage()
{
    YkPrintf("Current multibyte codepage: \"%d\"\n", platform::multibyteCodePage());
}

void switchLocale(const char* name)
{
    printLocale();
    const char* answer = platform::setLocale(name);
    YkPrintf("Setting locale: \"%s\"\n", answer ? answer : "(null)");
    printCodePage();
    platform::useCodePageOfLocale();
}

void applyLocale(const YsLangRec& language)
{
    if (isDoubleByte(language)) {
        switchLocale("");
    } else if (language.name == "English") {
        // The user's own file names and notes are double-byte text, whatever the menus say.
        if (const YsLangRec* chinese = systemsChinese()) switchLocale(chinese->name.data());
    }
    printCodePage();
    printLocale();
}

bool choose(const YsLangRec& language)
{
    if (current != &kNoLanguage || !YkPathLangExist(language.locale.data())) return false;
    current = &language;
    applyLocale(language);
    return true;
}

bool isSwitchFor(const YsLangRec& language, std::string_view argument)
{
    const std::string_view code = language.tag.substr(1, language.tag.size() - 2);
    return (argument.starts_with('-') || argument.starts_with('/')) &&
           equalIgnoringCase(argument.substr(1), code);
}

} // namespace

const YsLangRec& tesk::currentLanguage()
{
    return *current;
}

int YkLangSet(const char* locale)
{
    for (const YsLangRec& language : kLanguages)
        if (language.locale == orEmpty(locale)) return resultOf(choose(language));
    return kFailure;
}

int YkLangFromCmd(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index)
        for (const YsLangRec& language : kLanguages)
            if (isSwitchFor(language, orEmpty(argv[index])) && choose(language)) return kOk;
    return kFailure;
}

void YkLangGet(char* name, int nameSize, char* tag, int tagSize)
{
    if (name) copyText(name, nameSize, current->name);
    if (tag) copyText(tag, tagSize, current->tag);
}

void YkLangGetLocale(char* locale, int size)
{
    if (locale) copyText(locale, size, current->locale);
}

void YkLangString(char* suffix, int size)
{
    if (suffix) copyText(suffix, size, current->suffix);
}

int YkLangVerify(const char* name)
{
    if (!name) return 0;
    if (equalIgnoringCase(name, "DoubleByte")) return isDoubleByte(*current);
    return equalIgnoringCase(equalIgnoringCase(name, "Chinese") ? kSimplifiedChinese : name, current->name);
}

int YkLangIsChanged(const char* locale)
{
    const std::string_view wanted = orEmpty(locale);
    if (current->name == kSimplifiedChinese) return wanted != "zh_CN" && wanted != "zh_CHS";
    return wanted != current->locale;
}

int YkLangFree()
{
    return kOk;
}
