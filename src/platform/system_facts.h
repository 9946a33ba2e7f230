// What the system says about itself, its memory and its user.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tesk::platform {

enum class Processor { X86, Amd64, Itanium, Other };

/// The machine's own, also under emulation.
Processor nativeProcessor();

struct WindowsVersion {
    enum class Family { Nt, Windows9x, Other };

    Family family = Family::Nt;
    unsigned major = 0;
    unsigned minor = 0;
    bool isWorkstation = false;
    Processor processor = Processor::Amd64;
    bool isRelease2 = false;              ///< of Server 2003
    unsigned suites = 0;                  ///< the suite mask
    std::optional<unsigned> product = {}; ///< the edition's number, where the system tells it
    unsigned build = 0;
    char servicePack[256] = "";
};

/// The true version, whatever the program's manifest claims to know; nothing on another system.
std::optional<WindowsVersion> windowsVersion();

/// The major number in the file version of kernel32.dll; 0 when there is none.
unsigned kernelFileVersion();

/// In bytes. Virtual memory is the address space of this process.
struct MemoryStatus {
    std::uint64_t totalPhysical;
    std::uint64_t totalPageFile;
    std::uint64_t totalVirtual;
    std::uint64_t availableVirtual;
};

MemoryStatus memoryStatus();

/// Stores the user's name with its network domain in front. @return false for a user outside any domain.
bool canonicalUserName(std::span<char> out);

/// Stores what separates the items of a list in the user's locale.
/// @return false when it does not fit, and on Linux, whose locales have no such thing.
bool listSeparator(std::span<char> out);

} // namespace tesk::platform
