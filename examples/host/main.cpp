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
#include <string>
#include <vector>

namespace {

bool startModules()
{
    // The settings load before the texts, so the library cannot say why they failed.
    if (YkAcmLoad() != 0) {
        std::printf("The settings cannot be read. If \"_config\" was damaged, it now ends in \".bak\".\n");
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
        char* utf8 = nullptr;
        if (YkStrToUTF8(BaseEventAt(index).text, &utf8) == 0 && utf8[0] != '\0') {
            std::printf("  ! %s\n", utf8);
            hasShown = true;
        }
        YkMemFree(reinterpret_cast<void**>(&utf8));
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

} // namespace

int main(int argc, char** argv)
{
    // The user's own settings. Unless a file of this name is in the user's folder, YkPathInit copies the
    // installation's User folder into it at every start, over what the user has changed.
    YkStrCpy(YgConfigName, "example.cfg", sizeof YgConfigName);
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
