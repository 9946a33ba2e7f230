#include "tesk/tools/processes.h"

#include "platform/file_system.h"
#include "platform/process.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/paths/path_text.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

using namespace tesk;
using platform::ProcessListing;

namespace {

constexpr int kMostArguments = 30;
constexpr std::size_t kLongestInterpreter = 4095 - std::string_view(" /c ").size();
constexpr std::size_t kLongestLaunchedPath = 2047 - 2; // it is put in quotes

platform::Wait waitOf(int wait)
{
    return wait ? platform::Wait::ForEnd : platform::Wait::Briefly;
}

void printFailure(ProcessListing outcome)
{
    if (outcome == ProcessListing::NoKernelLibrary) YkPrintf("Error: Unable to load library KERNEL32.DLL\n");
    if (outcome == ProcessListing::NoStatusLibrary) YkPrintf("Error: Unable to load library PSAPI.DLL\n");
    if (outcome == ProcessListing::NoStatusFunctions)
        YkPrintf("Error: Unable to get addresses of required functions from PSAPI.DLL\n");
}

} // namespace

int YkExec(const char* name, std::intptr_t* result, ...)
{
    StoredPath path(name);
    if (!path.isWhole() || !YkPathFindIn(path.data(), StoredPath::kSize, "bin", 1))
        return failWith(ToolsAlert::ProgramNotFound, name);
    if (!platform::exists(path.c_str())) return failWith(ToolsAlert::ProgramNotAccessible, path.c_str());

    const char* arguments[1 + kMostArguments + 1] = {name};
    va_list given;
    va_start(given, result);
    for (int index = 1; index <= kMostArguments && arguments[index - 1]; ++index)
        arguments[index] = va_arg(given, const char*);
    va_end(given);

    *result = platform::spawnProgram(path.c_str(), arguments);
    if (*result != -1) return kOk;
    logSystemAlert(ToolsAlert::CannotStartProgram);
    return kFailure;
}

int YkSysCmdHddn(const char* command, int wait)
{
    return unlessOutOfMemory(kFailure, [&] {
        const char* named = std::getenv("COMSPEC");
        const std::string interpreter = named ? named : platform::systemInterpreter();
        if (interpreter.size() > kLongestInterpreter) return kFailure;
        return platform::runHidden(interpreter.c_str(), command, waitOf(wait));
    });
}

int YkRunApp(const char* app, char* commandLine, int wait, int raise)
{
    return unlessOutOfMemory(kFailure,
                             [&] { return platform::runShown(app, commandLine, waitOf(wait), raise != 0); });
}

int YkRunApp2(const char* path, int show)
{
    if (!path || std::strchr(path, '"') || std::strlen(path) > kLongestLaunchedPath) return 0;
    return unlessOutOfMemory(false, [&] { return platform::launchProgram(path, show != 0); });
}

int YkProcessFind(const char* name, int* count, unsigned* ids)
{
    *count = 0;
    const auto naming = findDelimiter(name, kSeparator) == kNotFound ? platform::Naming::FileName
                                                                     : platform::Naming::FullPath;

    std::vector<platform::RunningProgram> programs;
    const ProcessListing outcome =
        unlessOutOfMemory(ProcessListing::Failed, [&] { return platform::listProcesses(naming, programs); });
    if (outcome != ProcessListing::Listed) {
        printFailure(outcome);
        return kFailure;
    }

    for (const platform::RunningProgram& program : programs)
        if (startsWithIgnoringCase(program.name, name)) ids[(*count)++] = program.id;
    return kOk;
}
