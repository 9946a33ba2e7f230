// Two ways to list the modules of a process. Both empty the list first, and tell whether they found any.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace tesk::platform {

struct YsModuleEntry {
    std::string image;  ///< the file's full path
    std::string module; ///< its name alone
    DWORD64 base;
    DWORD size;
};

bool YkModulesByToolhelp(DWORD processId, std::vector<YsModuleEntry>& modules);
bool YkModulesByPsapi(HANDLE process, std::vector<YsModuleEntry>& modules);

} // namespace tesk::platform
