#include "tesk/tools/language.h"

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

const YsLangRec* current = &kNoLanguage;

bool isDoubleByte(const YsLangRec& language)
{
    return std::ranges::find(kDoubleByteGroup, language.name) != std::end(kDoubleByteGroup);
}

} // namespace

const YsLangRec& tesk::currentLanguage()
{
    return *current;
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
