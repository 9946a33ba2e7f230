#include "platform/system_facts.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 47;

std::uint64_t mappedBytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "re");
    if (!file) return 0;
    std::uint64_t pages = 0;
    if (std::fscanf(file, "%" SCNu64, &pages) != 1) pages = 0;
    std::fclose(file);
    return pages * getpagesize();
}

} // namespace

Processor nativeProcessor()
{
    utsname system{};
    uname(&system);
    const std::string_view machine = system.machine;
    if (machine == "x86_64") return Processor::Amd64;
    if (machine == "ia64") return Processor::Itanium;
    return machine.ends_with("86") ? Processor::X86 : Processor::Other;
}

std::optional<WindowsVersion> windowsVersion()
{
    return std::nullopt;
}

unsigned kernelFileVersion()
{
    return 0;
}

MemoryStatus memoryStatus()
{
    struct sysinfo system {};
    sysinfo(&system);
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &limit);

    // Without a limit, what is mapped is too small a share to be worth reading a file for.
    const std::uint64_t total = std::min<std::uint64_t>(limit.rlim_cur, kAddressSpace);
    const std::uint64_t used = total < kAddressSpace ? std::min(mappedBytes(), total) : 0;
    return {system.totalram * system.mem_unit, (system.totalram + system.totalswap) * system.mem_unit, total,
            total - used};
}

bool canonicalUserName(std::span<char> out)
{
    passwd entry{};
    passwd* user = nullptr;
    char texts[4096];
    getpwuid_r(geteuid(), &entry, texts, sizeof texts, &user);

    // The accounts of a network domain are named "DOMAIN\user".
    if (!user || !std::strchr(user->pw_name, '\\') || std::strlen(user->pw_name) >= out.size()) return false;
    std::snprintf(out.data(), out.size(), "%s", user->pw_name);
    return true;
}

bool listSeparator(std::span<char> /*out*/)
{
    return false;
}

} // namespace tesk::platform
