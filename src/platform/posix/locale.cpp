// A Linux locale has a character set of its own, mostly UTF-8, in which the product's files are not written.
// So the code page is the one that Windows uses for the locale's language, installed here or not.
#include "platform/code_page.h"

#include <clocale>
#include <cstdlib>

namespace tesk::platform {
namespace {

struct LanguageCodePage {
    std::string_view language;
    int codePage;
};

constexpr LanguageCodePage kCodePages[] = {
    {"zh_TW", 950}, {"zh_HK", 950}, {"zh_MO", 950}, {"zh", 936},  {"ja", 932},  {"ko", 949},  {"th", 874},
    {"cs", 1250},   {"hr", 1250},   {"hu", 1250},   {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"be", 1251},   {"bg", 1251},   {"ru", 1251},   {"uk", 1251}, {"el", 1253}, {"tr", 1254}, {"he", 1255},
    {"ar", 1256},   {"et", 1257},   {"lt", 1257},   {"lv", 1257}, {"vi", 1258},
};

int codePageOfLocale = kWesternCodePage;

int codePageOf(std::string_view locale)
{
    const std::string_view withTerritory = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view alone = withTerritory.substr(0, withTerritory.find('_'));
    for (const LanguageCodePage& row : kCodePages)
        if (row.language == withTerritory || row.language == alone) return row.codePage;
    return kWesternCodePage;
}

const char* usersLocale()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* name = std::getenv(variable); name && *name) return name;
    return "C";
}

} // namespace

const char* currentLocale()
{
    return std::setlocale(LC_ALL, nullptr);
}

const char* setLocale(const char* name)
{
    codePageOfLocale = codePageOf(*name ? name : usersLocale());
    return std::setlocale(LC_ALL, name);
}

void useCodePageOfLocale()
{
    _setmbcp(codePageOfLocale);
}

} // namespace tesk::platform
