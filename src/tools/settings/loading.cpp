// Filling and changing the settings tables.
#include "tesk/tools/settings.h"

#include "tesk/tools/files.h"
#include "tesk/tools/language.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/streams.h"
#include "tesk/tools/text.h"
#include "tools/files/lines.h"
#include "tools/paths/path_text.h"
#include "tools/paths/search_list.h"
#include "tools/result.h"
#include "tools/settings/languages.h"
#include "tools/settings/settings_table.h"

#include <optional>

using namespace tesk;

char YgLangCfgName[16] = "_config";
char YgConfigName[16] = "";
char YgNQExt[4] = "R5";

namespace {

struct Setting {
    SettingKey key;
    const char* value;
};

/// `key` has no blanks at its ends.
SettingKey normalised(std::string_view key)
{
    if (!key.starts_with(YgNQExt[0])) return SettingKey(key);
    const std::string_view rest = trimmed(key.substr(1));
    return rest.starts_with(YgNQExt[1]) ? SettingKey("Yk", rest.substr(1)) : SettingKey(key);
}

/// Nothing for a line without a key. The value, which may be empty, is made within `line`.
std::optional<Setting> parse(char* line)
{
    char* equals = std::strchr(line, '=');
    if (!equals) return {};
    const std::string_view key = trimmed({line, equals});
    if (key.empty()) return {};

    char* value = equals + 1;
    YkStrReplace(value, '"', ' ');
    YkStrRem(value);
    return Setting{normalised(key), value};
}

/// Chooses the `wanted` language, unless one has been chosen. @return what the setting is to say.
const char* chooseLanguage(const char* wanted)
{
    if (const std::string_view chosen = currentLanguage().locale; !chosen.empty()) return chosen.data();

    const char* locale = "en_US";
    if (std::string_view(wanted) == "zh_CHS")
        locale = "zh_CN";
    else if (*wanted != '\0' && YkPathLangExist(wanted))
        locale = wanted;
    YkLangSet(locale);
    return locale;
}

bool appendDefaultBackupFolder(SettingsTable& table, const SettingKey& key)
{
    char folder[260] = "";
    YkPathUserFiles(folder, sizeof folder);
    YkPathCompose(folder, sizeof folder, "_bak", /*report=*/0);
    return table.append(key, folder);
}

int addLine(SettingsTable& table, char* line)
{
    std::optional<Setting> setting = parse(line);
    if (!setting) return kOk;

    const std::string_view key = setting->key;
    if (key == "Yk.uiLang") setting->value = chooseLanguage(setting->value);
    if (*setting->value != '\0') return resultOf(table.append(setting->key, setting->value));
    return key == "Yk.ArchiveBackup" ? resultOf(appendDefaultBackupFolder(table, setting->key)) : kOk;
}

int addMainLine(char* line)
{
    return addLine(mainSettings, line);
}

int addLanguageLine(char* line)
{
    return addLine(languageDefaults, line);
}

int overrideMainSetting(char* line)
{
    const std::optional<Setting> setting = parse(line);
    return setting && *setting->value != '\0' ? YkAcmMod(setting->key.c_str(), setting->value) : kOk;
}

bool isNeverMerged(const Setting& setting)
{
    const std::string_view key = setting.key;
    return key == "Yk.Session" || (key == "Yk.PaperSizes" && std::strstr(setting.value, "YKGL"));
}

} // namespace

int YkAcmLoad()
{
    YkAcmFree();
    return resultOf(YkAcmLoadFile(YgLangCfgName) == kOk && YkAcmLoadFile(YgConfigName) == kOk);
}

int YkAcmLoadFile(const char* name)
{
    StoredPath found(orEmpty(name));
    if (found.empty() || !found.isWhole() || !YkPathFind(found.data(), StoredPath::kSize)) return kOk;

    StoredPath path;
    if (YkPathReal(/*report=*/0, found.c_str(), path.data(), StoredPath::kSize) != kOk) return kFailure;
    if (YkFileRead(path.data(), addMainLine) == kOk) return resultOf(!mainSettings.empty());

    // A damaged file would fail every start; one that is only out of reach just now must stay.
    if (holdsBinaryData(path.c_str())) {
        WorkPath backup(path, ".bak");
        YkFileRename(path.data(), backup.data());
    }
    YkAcmFree();
    return kFailure;
}

int YkAcmMerge(char* line)
{
    const std::optional<Setting> setting = line ? parse(line) : std::nullopt;
    if (!setting || *setting->value == '\0' || isNeverMerged(*setting)) return kOk;

    YsAcmEntry* entry = mainSettings.findInAnyCase(setting->key);
    if (!entry) return resultOf(mainSettings.append(setting->key, setting->value));
    if (!SettingsTable::replaceValue(*entry, setting->value)) return kFailure;
    entry->key = setting->key;
    return kOk;
}

int YkAcmMod(const char* key, const char* value)
{
    if (!key || !value || mainSettings.empty()) return kFailure;
    if (YsAcmEntry* entry = mainSettings.find(key))
        return resultOf(SettingsTable::replaceValue(*entry, value));

    FixedText<1024> line(key, " = \"", value, "\"");
    return addMainLine(line.data());
}

int YkAcmInt(const char* key, int value)
{
    if (!mainSettings.valueOf(key)) return kFailure;

    const bool isSwitch = YkConfigYes(key) || YkConfigNo(key);
    if (isSwitch && (value == 0 || value == 1)) return YkAcmMod(key, value ? "yes" : "no");

    char digits[16];
    YkSprintf(digits, sizeof digits, "%d", value);
    return YkAcmMod(key, digits);
}

int YkAcmFree()
{
    mainSettings.clear();
    languageDefaults.clear();
    return kOk;
}

int YkLaDefaultRead(int mode)
{
    if (!languageDefaults.empty()) return kOk;

    WorkPath path(YkPathInstallDir, "\\languages\\", currentLanguage().locale, "\\_config.lang");
    if (YkFileExists(path.c_str()))
        YkFileRead(path.data(), mode == 0 ? addLanguageLine : overrideMainSetting);
    return kOk;
}
