#include "tesk/tools/posix.h"

#include "platform/machine.h"
#include "platform/system_facts.h"
#include "tesk/tools/text.h"
#include "tools/paths/path_text.h"

#include <chrono>
#include <cstring>

using namespace tesk;

namespace {

enum TimerRequest { kRaiseResolution = 1, kLowerResolution = 2 };

/// Removes one separator from the end of `path`. @return what is left.
std::string_view withoutEndSeparator(char* path)
{
    if (endsWithSeparator(path)) path[std::strlen(path) - 1] = '\0';
    return path;
}

} // namespace

char* yk_basename(char* path)
{
    return path ? path + directoryPart(withoutEndSeparator(path)).size() : nullptr;
}

char* yk_dirname(char* path)
{
    if (!path) return nullptr;
    const std::string_view directory = directoryPart(withoutEndSeparator(path));
    if (!directory.empty()) path[directory.size() - 1] = '\0';
    return path;
}

int yk_uname(YsUtsname* system)
{
    const auto version = platform::windowsVersion();
    if (!system || !version || !platform::computerName(system->nodename)) return -1;

    constexpr int kSize = sizeof system->sysname;
    const platform::ProcessorModel processor = platform::processorModel();
    const bool isNt = version->family == platform::WindowsVersion::Family::Nt;
    copyText(system->sysname, kSize, isNt ? "WindowsNT" : "Windows98");
    YkSprintf(system->machine, kSize, isNt ? "%d86" : "%d", isNt ? processor.level : processor.type);
    YkSprintf(system->release, kSize, "%d.%d", version->major, version->minor);
    YkSprintf(system->version, kSize, version->servicePack[0] != '\0' ? "Build %d, %s" : "Build %d",
              version->build, version->servicePack);
    return 1;
}

int yk_gettimeofday(YsTimeval* time, const int* zone)
{
    using namespace std::chrono;
    const int request = zone ? *zone : 0;
    if (request == kRaiseResolution) platform::requestFineTimer();
    if (time) {
        const auto now = floor<milliseconds>(system_clock::now().time_since_epoch());
        time->tv_sec = static_cast<std::int32_t>(floor<seconds>(now).count());
        time->tv_usec = static_cast<std::int32_t>(microseconds(now % seconds(1)).count());
    }
    if (request == kLowerResolution) platform::releaseFineTimer();
    return 0;
}

int YkSysPageSize()
{
    return platform::pageSize();
}
