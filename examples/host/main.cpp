// A small host of Tesk_Core, from start-up to shutdown.
//
// usage: example_host [-de] [EXPRESSION [UNIT]]
#include "units.h"

#include <tesk/excel_lib.h>
#include <tesk/expressions_api.h>
#include <tesk/math_api.h>
#include <tesk/tools_api.h>
#include <tesk_base.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// The library's texts, the error stack's among them, are in the code page of the user's language, such as
/// 1252 for English and German; a terminal or a window that expects UTF-8 needs them converted.
std::string toUtf8(const char* text)
{
    char* utf8 = nullptr;
    if (YkStrToUTF8(text, &utf8) != 0) return text;
    std::string converted(utf8);
    YkMemFree(reinterpret_cast<void**>(&utf8));
    return converted;
}

/// Where the settings files are, before `YkAcmLoad` reads them: the installation's "_config", and the host's
/// own file in the user's folder, or else in the installation.
struct SettingsFiles {
    char paths[2][260] = {};

    SettingsFiles()
    {
        const char* names[] = {YgLangCfgName, YgConfigName};
        for (int index = 0; index < 2; ++index) {
            char found[260];
            YkStrCpy(found, names[index], sizeof found);
            if (names[index][0] != '\0' && YkPathFind(found, sizeof found) &&
                YkPathReal(0, found, paths[index], sizeof paths[index]) != 0)
                paths[index][0] = '\0';
        }
    }

    /// The settings load before the texts, so the library cannot say why they failed. A file that is not
    /// text has been renamed to end in ".bak", so that the next start goes on without it.
    void explainFailure() const
    {
        std::printf("The settings cannot be read.");
        for (const char* path : paths) {
            const std::string setAside = std::string(path) + ".bak";
            if (path[0] != '\0' && !YkFileExists(path) && YkFileExists(setAside.c_str()))
                std::printf(" \"%s\" was damaged, and is now \"%s\".", toUtf8(path).c_str(),
                            toUtf8(setAside.c_str()).c_str());
        }
        std::printf("\n");
    }
};

bool startModules()
{
    const SettingsFiles settings;
    if (YkAcmLoad() != 0) {
        settings.explainFailure();
        return false;
    }
    return YkToolsInit(0, nullptr) == 0 && YkInitHeapStMgr() == 1 && YkMathInit(0, nullptr) == 0 &&
           YkDmgrInit(0, nullptr) == 0;
}

void stopModules()
{
    YkDmgrExit();
    YkMathExit();
    YkToolsExit();
    YkExitHeapStMgr();
    YkMemExit();
}

/// Prints what the library has put on the host's error stack, where a real host would open a window.
/// @return whether there was anything.
bool showErrors()
{
    YkErrDisplay();
    bool hasShown = false;
    for (int index = 0; index < BaseEventCount(); ++index) {
        const std::string text = toUtf8(BaseEventAt(index).text);
        if (text.empty()) continue;
        std::printf("  ! %s\n", text.c_str());
        hasShown = true;
    }
    BaseClearEvents();
    return hasShown;
}

/// Whether the library can read the text as an expression at all.
bool isReadable(const char* expression)
{
    int isConstant = 0;
    YsCnsGenOp* tree = nullptr;
    const bool isRead = YkParseGeEx(expression, &isConstant, &tree) == 0;
    YkGenExFree(&tree);
    return isRead;
}

/// The library says nothing of a name that the host does not know, nor of a text that it cannot read at all.
/// A failure that shows nothing else may also be one that was shown already in this second.
void showWhatIsUnknown(const char* expression, bool hasValue, bool hasShown)
{
    for (const std::string& name : YkParseVarInquire(expression)) {
        if (isKnownName(name.c_str())) continue;
        std::printf("  ! \"%s\" is unknown.\n", name.c_str());
        hasShown = true;
    }
    if (!hasValue && !hasShown && !isReadable(expression))
        std::printf("  ! \"%s\" cannot be read.\n", expression);
}

bool evaluate(const char* expression, const char* unit, double* value)
{
    int isConstant = 0;
    const bool hasValue = YkCharExprEval(expression, unit, &isConstant, value) == 0;
    if (hasValue)
        std::printf("%s = %g %s\n", expression, *value, unit);
    else
        std::printf("%s has no value\n", expression);
    showWhatIsUnknown(expression, hasValue, showErrors());
    return hasValue;
}

/// The cells of a CSV file along the search paths, row by row; none unless it has that many columns.
std::vector<std::string> readTable(const char* name, int columns)
{
    char path[256];
    YsList* list = nullptr;
    YkStrCpy(path, name, sizeof path);
    if (!YkPathFind(path, sizeof path) || YkListMk(kListArray, sizeof(char*), 16, 16, nullptr, &list) != 0)
        return {};

    int rowsFound = 0;
    int columnsFound = 0;
    const bool isRead =
        YkExcelImportCsv(path, &rowsFound, &columnsFound, list) == 0 && columnsFound == columns;
    std::vector<std::string> cells;
    for (int index = 0; index < list->count; ++index) {
        void* text = nullptr;
        YkListGet(list, index, &text);
        if (isRead) cells.emplace_back(static_cast<char*>(text));
        YkMemFree(&text);
    }
    YkListDel(&list);
    return cells;
}

/// Three links hold three wheels that all touch each other. How large are the wheels?
bool sizeWheels(const char* unit)
{
    constexpr int kLinks = 3;
    const std::vector<std::string> parts = readTable("parts.csv", 2);
    if (parts.size() != 2 * kLinks) {
        std::printf("parts.csv needs rows of two fields, separated as the regional settings say.\n");
        return false;
    }

    double lengths[kLinks];
    for (int link = 0; link < kLinks; ++link) {
        std::printf("%s: ", parts[2 * link].c_str());
        if (!evaluate(parts[2 * link + 1].c_str(), unit, &lengths[link])) return false;
    }

    // Each link is as long as the radii at its ends together.
    constexpr double kEnds[] = {1, 1, 0, 0, 1, 1, 1, 0, 1};
    double radii[kLinks];
    if (YkMatSolv(kLinks, 0, kEnds, 1, lengths, radii) != 0) return false;
    std::printf("The wheels' radii are %g, %g and %g %s\n\n", radii[0], radii[1], radii[2], unit);
    return true;
}

bool work(const std::vector<const char*>& arguments)
{
    char unit[16];
    double value = 0;
    if (YkConfigString("Example.Unit", sizeof unit, unit) != 0) YkStrCpy(unit, "mm", sizeof unit);
    supplyVariablesAndUnits();

    if (!arguments.empty()) return evaluate(arguments[0], arguments.size() > 1 ? arguments[1] : unit, &value);
    return sizeWheels(unit) && !evaluate("width / (height - 30.mm)", unit, &value);
}

/// The library makes the user's folder in APPDATA, which Windows always sets. Without it, as on Linux, there
/// is no user's folder: the host's settings file in User is never read, and what the library keeps for the
/// user lands in whatever folder the program was started from. So a host on Linux sets it first.
void chooseApplicationData()
{
#ifndef _WIN32
    if (std::getenv("APPDATA")) return;
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        folder = std::filesystem::path(home) / ".config";
    else
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    setenv("APPDATA", folder.c_str(), 0);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // The user's own settings. Unless a file of this name is in the user's folder, YkPathInit copies the
    // installation's User folder into it at every start, over what the user has changed.
    YkStrCpy(YgConfigName, "example.cfg", sizeof YgConfigName);
    chooseApplicationData();
    if (YkMemInit() != 0 || YkPathInit() != 0) return 1;
    BaseClearEvents(); // what it found is for a log, not for the user

    std::vector<const char*> arguments;
    for (int index = 1; index < argc; ++index) {
        char* alone[] = {argv[0], argv[index]};
        if (YkLangFromCmd(2, alone) != 0) arguments.push_back(argv[index]);
    }

    const bool hasWorked = startModules() && work(arguments);
    showErrors();
    stopModules();
    return hasWorked ? 0 : 1;
}
