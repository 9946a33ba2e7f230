#include "platform/windows/process_modules.h"

#include "platform/module.h"
#include "platform/windows/handle.h"

#include <algorithm>
#include <psapi.h>
#include <tlhelp32.h>

namespace tesk::platform {
namespace {

constexpr DWORD kBufferSize = 8096;

/// @return whether the library has the Toolhelp functions.
bool walkSnapshot(const char* libraryName, DWORD processId, std::vector<YsModuleEntry>& modules)
{
    const Module library(libraryName);
    decltype(&CreateToolhelp32Snapshot) takeSnapshot = nullptr;
    decltype(&Module32First) first = nullptr;
    decltype(&Module32Next) next = nullptr;
    if (!library.find("CreateToolhelp32Snapshot", takeSnapshot) || !library.find("Module32First", first) ||
        !library.find("Module32Next", next))
        return false;

    const OwnedHandle snapshot = own(takeSnapshot(TH32CS_SNAPMODULE, processId));
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = snapshot && first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry))
        modules.push_back({entry.szExePath, entry.szModule, reinterpret_cast<DWORD64>(entry.modBaseAddr),
                           entry.modBaseSize});
    return true;
}

std::vector<HMODULE> moduleHandles(decltype(&EnumProcessModules) enumerate, HANDLE process)
{
    std::vector<HMODULE> handles;
    DWORD needed = kBufferSize;
    const auto fetch = [&] {
        handles.resize(needed / sizeof(HMODULE));
        if (!enumerate(process, handles.data(), needed, &needed)) needed = 0;
    };
    fetch();
    if (needed > kBufferSize) fetch();
    handles.resize(std::min(handles.size(), needed / sizeof(HMODULE)));
    return handles;
}

} // namespace

bool YkModulesByToolhelp(DWORD processId, std::vector<YsModuleEntry>& modules)
{
    modules.clear();
    if (!walkSnapshot("kernel32.dll", processId, modules)) walkSnapshot("tlhelp32.dll", processId, modules);
    return !modules.empty();
}

bool YkModulesByPsapi(HANDLE process, std::vector<YsModuleEntry>& modules)
{
    modules.clear();
    const Module library("psapi.dll");
    decltype(&EnumProcessModules) enumerate = nullptr;
    decltype(&GetModuleFileNameExA) getPath = nullptr;
    decltype(&GetModuleBaseNameA) getName = nullptr;
    decltype(&GetModuleInformation) describe = nullptr;
    if (!library.find("EnumProcessModules", enumerate) || !library.find("GetModuleFileNameExA", getPath) ||
        !library.find("GetModuleBaseNameA", getName) || !library.find("GetModuleInformation", describe))
        return false;

    for (const HMODULE handle : moduleHandles(enumerate, process)) {
        char path[kBufferSize] = "";
        char name[kBufferSize] = "";
        MODULEINFO image{};
        getPath(process, handle, path, kBufferSize - 1);
        getName(process, handle, name, kBufferSize - 1);
        describe(process, handle, &image, sizeof image);
        modules.push_back({path, name, reinterpret_cast<DWORD64>(image.lpBaseOfDll), image.SizeOfImage});
    }
    return !modules.empty();
}

} // namespace tesk::platform
