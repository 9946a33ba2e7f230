#include "platform/process.h"

#include "platform/module.h"
#include "platform/system_facts.h"
#include "platform/windows/handle.h"

#include <mbstring.h>
#include <psapi.h>
#include <tlhelp32.h>

namespace tesk::platform {
namespace {

constexpr int kSnapshotAttempts = 20;
constexpr std::size_t kMostStatusProcesses = 256;

std::string fileNameOf(const char* path)
{
    const auto* separator = _mbsrchr(reinterpret_cast<const unsigned char*>(path), '\\');
    return separator ? reinterpret_cast<const char*>(separator + 1) : path;
}

/// Empty for a process that this user may not look into.
std::string imagePathOf(DWORD id)
{
    const OwnedHandle process = own(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    char path[MAX_PATH];
    DWORD size = sizeof path;
    return process && QueryFullProcessImageNameA(process.get(), 0, path, &size) ? path : "";
}

ProcessListing listByToolhelp(Naming naming, std::vector<RunningProgram>& programs)
{
    const Module kernel("Kernel32.DLL");
    if (!kernel) return ProcessListing::NoKernelLibrary;

    decltype(&CreateToolhelp32Snapshot) takeSnapshot = nullptr;
    decltype(&Process32First) first = nullptr;
    decltype(&Process32Next) next = nullptr;
    if (!kernel.find("CreateToolhelp32Snapshot", takeSnapshot) || !kernel.find("Process32First", first) ||
        !kernel.find("Process32Next", next))
        return ProcessListing::Failed;

    OwnedHandle snapshot;
    for (int attempt = 0; attempt < kSnapshotAttempts && !snapshot; ++attempt)
        snapshot = own(takeSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return ProcessListing::Failed;

    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
        const DWORD id = entry.th32ProcessID;
        programs.push_back({id, naming == Naming::FullPath ? imagePathOf(id) : fileNameOf(entry.szExeFile)});
    }
    return ProcessListing::Listed;
}

/// For NT 4, which has no Toolhelp.
ProcessListing listByProcessStatus(Naming naming, std::vector<RunningProgram>& programs)
{
    const Module library("PSAPI.DLL");
    if (!library) return ProcessListing::NoStatusLibrary;

    decltype(&EnumProcesses) listIds = nullptr;
    decltype(&EnumProcessModules) listModules = nullptr;
    decltype(&GetModuleFileNameExA) getPath = nullptr;
    if (!library.find("EnumProcesses", listIds) || !library.find("EnumProcessModules", listModules) ||
        !(library.find("GetModuleFileNameEx", getPath) || library.find("GetModuleFileNameExA", getPath)))
        return ProcessListing::NoStatusFunctions;

    DWORD ids[kMostStatusProcesses];
    DWORD size = 0;
    if (!listIds(ids, sizeof ids, &size)) return ProcessListing::Failed;

    for (const DWORD id : std::span(ids, size / sizeof(DWORD))) {
        const OwnedHandle process = own(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
        HMODULE program = nullptr;
        DWORD needed = 0;
        char path[MAX_PATH] = "";
        if (process && listModules(process.get(), &program, sizeof program, &needed) &&
            getPath(process.get(), program, path, MAX_PATH - 1))
            programs.push_back({id, naming == Naming::FullPath ? path : fileNameOf(path)});
    }
    return ProcessListing::Listed;
}

} // namespace

ProcessListing listProcesses(Naming naming, std::vector<RunningProgram>& programs)
{
    using Family = WindowsVersion::Family;
    const std::optional<WindowsVersion> version = windowsVersion();
    if (!version) return ProcessListing::Failed;
    if (version->family == Family::Other) return ProcessListing::Listed;
    if (version->family == Family::Nt && version->major < 5) return listByProcessStatus(naming, programs);
    return listByToolhelp(naming, programs);
}

} // namespace tesk::platform
