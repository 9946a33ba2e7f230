// Between the library's Windows paths and those of Linux. The bytes of a name are the same in both.
#pragma once

#include "platform/file_system.h"

#include <span>
#include <string_view>

namespace tesk::platform {

/// The Linux path for one of the library's, with each name in the case that it has on the disk. A folder is
/// searched only for a name that does not exist as given.
class NativePath {
public:
    explicit NativePath(const char* path);

    /// Empty, which every system call refuses, for another drive than C:, a network path, or one too long.
    const char* c_str() const { return bytes_; }

private:
    char bytes_[kPathCapacity];
};

/// The library's path for a Linux one. @return whether it fits.
bool fromNativePath(std::string_view native, std::span<char> out);

} // namespace tesk::platform
