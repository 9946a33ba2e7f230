#include "platform/process.h"

#include "platform/posix/native_path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace tesk::platform {
namespace {

/// `process` is a folder of /proc.
bool programOf(const char* process, std::span<char> out)
{
    char link[kPathCapacity];
    std::snprintf(link, sizeof link, "/proc/%s/exe", process);

    char native[kPathCapacity];
    const ssize_t length = readlink(link, native, sizeof native);
    if (length < 0) return false;
    if (length < kPathCapacity && fromNativePath({native, static_cast<std::size_t>(length)}, out))
        return true;
    errno = ENAMETOOLONG;
    return false;
}

} // namespace

bool executablePath(std::span<char> out)
{
    return programOf("self", out);
}

ProcessListing listProcesses(Naming naming, std::vector<RunningProgram>& programs)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> processes(opendir("/proc"), closedir);
    if (!processes) return ProcessListing::Failed;

    while (const dirent* entry = readdir(processes.get())) {
        const auto id = static_cast<unsigned>(std::strtoul(entry->d_name, nullptr, 10));
        char path[kPathCapacity];
        if (id != 0 && programOf(entry->d_name, path))
            programs.push_back({id, naming == Naming::FullPath ? path : std::strrchr(path, '\\') + 1});
    }
    return ProcessListing::Listed;
}

} // namespace tesk::platform
