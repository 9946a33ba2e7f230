#include "tesk/tools/settings.h"

#include "tesk/tools/globals.h"
#include "tools/result.h"
#include "tools/settings/settings_table.h"

using namespace tesk;

int YgCondDbg = 0;

namespace {

constexpr std::string_view kStandardOutput = "stdout";
constexpr std::string_view kStandardError = "stderr";
constexpr std::string_view kAppendMark = ">>";

using ChannelText = FixedText<255>;

struct Destination {
    std::string_view name;
    bool appends = false;
};

bool belongsInFileName(const Character& character)
{
    const auto byte = static_cast<char>(character.code);
    return character.size > 1 || platform::isLetter(character.code) || isAsciiDigit(byte) ||
           std::string_view("._-+").find(byte) != kNotFound;
}

std::string_view leadingFileName(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && belongsInFileName(firstCharacter(rest)))
        rest.remove_prefix(firstCharacter(rest).size);
    return text.substr(0, text.size() - rest.size());
}

Destination destinationOf(std::string_view setting)
{
    for (const std::string_view stream : {kStandardOutput, kStandardError})
        if (setting.find(stream) != kNotFound) return {stream};

    const std::size_t mark = setting.find(kAppendMark);
    const bool appends = mark != kNotFound;
    const std::string_view name =
        leadingFileName(appends ? setting.substr(mark + kAppendMark.size()) : setting);
    return {name.empty() ? kStandardError : name, appends};
}

int settingOr(const char* key, int fallback)
{
    int value = 0;
    return YkConfigInt(key, &value) == kOk ? value : fallback;
}

} // namespace

int YkGetDbgConfig(const char* channel, char* output, int outputSize, int* append, int* group, int* level)
{
    const auto key = [&](std::string_view detail) { return ChannelText("Debug.", orEmpty(channel), detail); };
    if (YkConfigNum(key("").c_str()) == 0) {
        copyText(output, outputSize, "");
        *append = *group = *level = 0;
        return 0;
    }

    ChannelText file;
    YkConfigString(key(".File").c_str(), ChannelText::kSize, file.data());
    const Destination destination = destinationOf(file);
    copyText(output, outputSize, destination.name);
    copyText(YgDbgFopenMode, sizeof YgDbgFopenMode, destination.appends ? "a" : "w");
    *append = destination.appends;
    *group = YkConfigNum(key(".Group").c_str());
    *level = YkConfigNum(key(".Level").c_str());
    return 1;
}

int YkSetDbgCondCnfg()
{
    constexpr const char* kKey = "Debug.ValidMac";
    YgCondDbg = settingOr(kKey, YgCondDbg) == 1;
    return resultOf(mainSettings.valueOf(kKey) != nullptr);
}

int YkSetDbgDspCnfg()
{
    YgDbgDisplayLoc = settingOr("Debug.DisplayLoc", YgDbgDisplayLoc) != 0;
    return 1;
}
