// The typed readers. Each takes the text of a setting, which is null when the key is missing.
#include "tesk/tools/settings.h"

#include "tesk/tools/text.h"
#include "tesk/tools/text_parsing.h"
#include "tools/result.h"
#include "tools/settings/settings_table.h"

#include <algorithm>
#include <cstdlib>

using namespace tesk;

namespace {

constexpr const char* kColourNames = "ignore,green,red,brown,goldenrod,med-blue,dark-magenta,dark-grey,"
                                     "dark-blue,violet,light-green,light-blue,rose,light-magenta,light-grey,"
                                     "white,black,yellow,med-grey";
constexpr int kBlack = 16;
constexpr int kColourOfPart = 255;
constexpr int kNoColour = -1;

constexpr int kFieldSize = 32; // as `YkStrParse` fills them

FixedText<1024> withoutBlanks(const char* value)
{
    FixedText<1024> text(orEmpty(value));
    YkStrClean(text.data());
    return text;
}

char initialOf(const char* value)
{
    return asciiUpper(withoutBlanks(value).c_str()[0]);
}

int readInt(const char* value, int* out)
{
    *out = orEmpty(value) == "yes" ? 1 : leadingInt(orEmpty(value));
    return resultOf(value != nullptr);
}

int readDouble(const char* value, double* out)
{
    *out = value ? std::atof(value) : 0.0;
    return resultOf(value != nullptr);
}

int readText(const char* value, int size, char* out)
{
    copyBytes(out, size, orEmpty(value));
    return resultOf(value != nullptr);
}

int readSwitch(const char* value, int* out)
{
    const char initial = initialOf(value);
    *out = initial == 'Y';
    return resultOf(initial == 'Y' || initial == 'N');
}

int readOption(const char* value, const char* options)
{
    if (!value || !options) return 0;

    constexpr int kMaxOptions = 32;
    char names[kMaxOptions][kFieldSize];
    int count = kMaxOptions;
    YkStrParse(options, ',', names[0], &count);

    const auto wanted = withoutBlanks(value);
    for (int index = 0; index < count; ++index)
        if (equalIgnoringAsciiCase(names[index], wanted)) return index + 1;
    return 0;
}

int readRgb(const char* value, int* red, int* green, int* blue)
{
    char fields[3][kFieldSize];
    int count = 3;
    YkStrParse(withoutBlanks(value).c_str(), ',', fields[0], &count);
    if (count < 3) return kFailure;

    const auto intensity = [](const char* field) { return std::clamp(leadingInt(field), 0, 255); };
    *red = intensity(fields[0]);
    *green = intensity(fields[1]);
    *blue = intensity(fields[2]);
    return kOk;
}

int readColour(const char* value, int fallback)
{
    const int option = readOption(value, kColourNames);
    return option > 0 ? option - 1 : fallback;
}

int readViewColour(const char* value, int fallback)
{
    return orEmpty(value) == "-FROM PART-" ? kColourOfPart : readColour(value, fallback);
}

} // namespace

int YkConfigInt(const char* key, int* out)
{
    return readInt(mainSettings.valueOf(key), out);
}

int YkConfigNum(const char* key)
{
    int number = 0;
    YkConfigInt(key, &number);
    return number;
}

int YkConfigVal(const char* key, double* out)
{
    return readDouble(mainSettings.valueOf(key), out);
}

int YkConfigString(const char* key, int size, char* out)
{
    return readText(mainSettings.valueOf(key), size, out);
}

int YkConfigYes(const char* key)
{
    return initialOf(mainSettings.valueOf(key)) == 'Y';
}

int YkConfigNo(const char* key)
{
    return initialOf(mainSettings.valueOf(key)) == 'N';
}

int YkConfigYesOrNo(const char* key, int* out)
{
    return readSwitch(mainSettings.valueOf(key), out);
}

int YkConfigOpt(const char* key, const char* options)
{
    return readOption(mainSettings.valueOf(key), options);
}

int YkConfigRGB(const char* key, int* red, int* green, int* blue)
{
    return readRgb(mainSettings.valueOf(key), red, green, blue);
}

int YkConfigColor(const char* key)
{
    return readColour(mainSettings.valueOf(key), kBlack);
}

int YkConfigVuColor(const char* key)
{
    return readViewColour(mainSettings.valueOf(key), kBlack);
}

int YkLaDefaultInt(const char* key, int* out)
{
    return readInt(languageDefaults.valueOf(key), out);
}

int YkLaDefaultVal(const char* key, double* out)
{
    return readDouble(languageDefaults.valueOf(key), out);
}

int YkLaDefaultString(const char* key, int size, char* out)
{
    return readText(languageDefaults.valueOf(key), size, out);
}

int YkLaDefaultYesOrNo(const char* key, int* out)
{
    return readSwitch(languageDefaults.valueOf(key), out);
}

int YkLaDefaultOpt(const char* key, const char* options)
{
    return readOption(languageDefaults.valueOf(key), options);
}

int YkLaDefaultRGB(const char* key, int* red, int* green, int* blue)
{
    return readRgb(languageDefaults.valueOf(key), red, green, blue);
}

int YkLaDefaultColor(const char* key)
{
    return readColour(languageDefaults.valueOf(key), kNoColour);
}

int YkLaDefaultVuColor(const char* key)
{
    return readViewColour(languageDefaults.valueOf(key), kNoColour);
}
