#include "tesk/tools/environment.h"

#include "platform/file_system.h"
#include "platform/process.h"
#include "tesk/tools_api.h"
#include "tools/files/copying.h"
#include "tools/host.h"
#include "tools/paths/expansion.h"
#include "tools/paths/search_list.h"
#include "tools/result.h"

#include <cstdlib>

using namespace tesk;

int YgTplCompile = 0;
int YgInstance = 0;
char YgPathUserFolder[260] = "";

namespace {

/// The host tells the places that report apart by the address of a byte that each passes.
enum Reporter {
    kReadingProgramName,
    kReadingProgramNameForCopy,
    kReadingDirectory,
    kReadingInstanceDirectory,
    kChangingDirectory,
    kDevelopmentBuild,
    kDevelopmentEnvironment,
    kDevelopmentInstance,
    kDevelopmentPaths,
    kProductionBuild,
    kInstallEnvironment,
    kInstallInstance,
    kReporterCount
};

char reporterFlags[kReporterCount];

template <typename... Arguments>
void inform(Reporter reporter, const char* format, Arguments... arguments)
{
    constexpr int kInformation = 8;
    EsPut(kInformation, &reporterFlags[reporter], 0, format, arguments...);
}

void reportFailure(Reporter reporter, const char* format)
{
    constexpr int kFailedSystemCall = 9;
    EsPut(kFailedSystemCall, &reporterFlags[reporter], 0, format, platform::lastSystemError());
}

/// Empty, with the failure reported, when it cannot be read; likewise the next.
SystemPath programPath(Reporter reporter)
{
    char path[SystemPath::kSize];
    if (platform::executablePath(path)) return SystemPath(path);
    reportFailure(reporter, "GetModuleFileNameEx failed (%d)\n");
    return {};
}

SystemPath currentDirectory(Reporter reporter)
{
    char path[SystemPath::kSize];
    if (platform::currentDirectory(path)) return SystemPath(path);
    reportFailure(reporter, "GetCurrentDirectory failed (%d)\n");
    return {};
}

SystemPath folderOfProgram(std::string_view program)
{
    const std::size_t end = findLastDelimiter(program, kSeparator);
    return SystemPath(end == kNotFound ? ".\\" : program.substr(0, end));
}

bool isBuildFolder(std::string_view folder)
{
    return YkPathIsDebug(SystemPath(lastComponent(folder)).c_str());
}

/// Each installation has its own folder under the user's application data, named after its own.
SystemPath userFolderFor(std::string_view installation, const char* applicationData)
{
    return withBackslashes<SystemPath>(WorkPath(applicationData, kSeparator, lastComponent(installation)));
}

bool makeFolder(const SystemPath& folder)
{
    return folder.isWhole() && YkDirMk(folder.c_str()) == kOk;
}

bool addSearchPath(const WorkPath& directory)
{
    return directory.isWhole() && YkPathSet(directory.c_str()) == kOk;
}

/// The root is in place by the time the host hears of it. One that is too long for it is refused by the list.
bool setRoot(const WorkPath& root)
{
    storePath(YkPathRoot, sizeof YkPathRoot, root);
    return addSearchPath(root);
}

bool setUpDevelopmentTree(std::string_view buildFolder)
{
    inform(kDevelopmentBuild, "Debug/Release build ...\n");
    if (YgInstance)
        inform(kDevelopmentInstance, "development environment(Instance) ...\n");
    else
        inform(kDevelopmentEnvironment, "development environment ...\n");

    const std::optional<WorkPath> sources = absoluteForm(WorkPath(buildFolder, "\\..\\..").c_str());
    const std::optional<WorkPath> top = absoluteForm(WorkPath(buildFolder, "\\..\\..\\..").c_str());
    if (!sources || !top) return false;

    char qaFolder[32];
    YkSprintf(qaFolder, sizeof qaFolder, "NQ_QA\\%d\\", host::kVersion.valueOr(NsCadVer) / 100);
    if (!setRoot(joinPath(*sources, "driver\\")) || !addSearchPath(WorkPath(YkPathInstallDir)) ||
        !addSearchPath(joinPath(*sources, "qa\\")) || !addSearchPath(joinPath(*top, qaFolder)))
        return false;

    inform(kDevelopmentPaths, "SrcPath=%s\nBinPath=%s\n", sources->c_str(), top->c_str());
    return true;
}

bool setUpUserFolder(const char* applicationData)
{
    SystemPath folder;
    if (YgInstance) {
        inform(kInstallInstance, "install environment(Instance) ...\n");
        folder = currentDirectory(kReadingInstanceDirectory);
    } else {
        inform(kInstallEnvironment, "install environment ...\n");
        folder = userFolderFor(YkPathInstallDir, applicationData);
        if (!makeFolder(folder)) return false;
        if (!platform::changeDirectory(folder.c_str()))
            reportFailure(kChangingDirectory, "SetCurrentDirectory failed (%d)\n");
    }
    copyText(YgPathUserFolder, sizeof YgPathUserFolder, folder);

    // By the full path: had the directory not changed, the user's own files would be taken for missing.
    const bool isFirstRun =
        YgConfigName[0] == '\0' || !platform::exists(joinPath(folder, YgConfigName).c_str());
    const WorkPath defaults = joinPath(YkPathInstallDir, "User");
    if (isFirstRun && !folder.empty() && platform::exists(defaults.c_str()))
        copyTree(defaults.c_str(), folder.c_str(), platform::Existing::Replace);
    return true;
}

bool setUpInstallation()
{
    inform(kProductionBuild, "Production build ...\n");
    const char* const applicationData = std::getenv("APPDATA");
    if (!YgTplCompile && applicationData && !setUpUserFolder(applicationData)) return false;
    return setRoot(joinPath(YkPathInstallDir, ""));
}

/// Tells a development tree from an installation, and sets up the one it is.
int YkPathEnvInit(std::string_view program)
{
    const SystemPath current = currentDirectory(kReadingDirectory);
    copyText(YgPathUserFolder, sizeof YgPathUserFolder, current);

    const std::string_view base = program.ends_with("tesk.exe") ? YkPathInstallDir : current.view();
    return resultOf(isBuildFolder(base) ? setUpDevelopmentTree(base) : setUpInstallation());
}

bool isPlainFolderName(std::string_view name)
{
    return findDelimiter(name, "\\/:\"%") == kNotFound && !isDotName(name);
}

} // namespace

int YkPathInit()
{
    if (hasSearchPaths()) return kOk;

    const SystemPath program = programPath(kReadingProgramName);
    copyText(YkPathInstallDir, sizeof YkPathInstallDir, folderOfProgram(program));
    return YkPathEnvInit(program);
}

int YkPathLogLang()
{
    char locale[8];
    YkLangGetLocale(locale, sizeof locale);
    const WorkPath language(YkPathRoot, "languages\\", locale, kSeparator);

    for (const char* folder : {"", "doc\\", "resource\\"}) addSearchPath(WorkPath(language.view(), folder));
    addSearchPath(WorkPath(YkPathRoot, "languages\\en_US\\resource\\"));
    for (const char* folder : {"text\\", "icons\\", "cam_config\\", "supp\\", "output_def\\"})
        addSearchPath(WorkPath(language.view(), folder));

    for (const char* folder : {"output_def\\", "supp\\", "templates\\"})
        if (addSearchPath(WorkPath(".\\", folder))) addSearchPath(WorkPath(YkPathRoot, folder));
    return kOk;
}

int YkPathCopyCfg(const char* locale)
{
    const SystemPath program = programPath(kReadingProgramNameForCopy);
    if (program.empty()) return kFailure;
    const SystemPath installation = folderOfProgram(program);
    if (isBuildFolder(installation)) return kOk;

    const char* const applicationData = std::getenv("APPDATA");
    if (!locale || !isPlainFolderName(locale) || !applicationData) return kFailure;

    constexpr std::string_view kDefaults = "\\_config.lang";
    const WorkPath source(installation.view(), "\\languages\\", locale, kDefaults);
    const SystemPath folder = userFolderFor(installation, applicationData);
    return resultOf(source.isWhole() && platform::exists(source.c_str()) && makeFolder(folder) &&
                    overwriteFile(source.c_str(), WorkPath(folder.view(), kDefaults).c_str()));
}

int YkPathIsDebug(const char* name)
{
    constexpr const char* kBuildFolders[] = {"Debug", "Release", "RelNoOpt"};
    return YkStrMatch(name, std::size(kBuildFolders), kBuildFolders);
}

int YkPathMk(const char* path)
{
    WorkPath directory = withBackslashes(orEmpty(path));
    YkStrRemNL(directory.data());
    if (!directory.isWhole() || YkDirsMk(joinPath(directory, "").c_str()) != kOk) return kFailure;
    return YkDirMk(directory.c_str());
}
