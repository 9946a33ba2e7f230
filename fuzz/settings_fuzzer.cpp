// A settings file is loaded as the user's and as the language's, changed, and read by every reader.
#include "harness.h"

void tesk::fuzz::run(const std::string& input)
{
    writeFile("_config", input);
    writeFile("languages/de_DE/_config.lang", input);
    YkAcmLoad();
    YkLaDefaultRead(input.size() % 3 == 0);
    YkAcmMerge(std::string(input).data());

    const char* const key = "Yk.Key";
    int numbers[3];
    double value = 0;
    char text[8];
    YkConfigInt(key, numbers);
    YkConfigVal(key, &value);
    YkConfigString(key, sizeof text, text);
    YkConfigYesOrNo(key, numbers);
    YkConfigOpt(key, input.c_str());
    YkConfigRGB(key, &numbers[0], &numbers[1], &numbers[2]);
    YkConfigVuColor(key);
    YkLaDefaultRGB(key, &numbers[0], &numbers[1], &numbers[2]);
    YkLaDefaultColor(key);
    YkAcmInt(key, 1000);
    YkAcmMod(input.c_str(), input.c_str());
    YkAcmFree();
}
