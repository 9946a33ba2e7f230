// Files and directories by name.
//
// A path is a Windows path in the multibyte code page on every system: either slash separates, case does
// not count, and "C:\" is the root on Linux. Whatever fails leaves the reason in `errno`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tesk::platform {

/// The size of a buffer that holds any path this layer accepts or returns.
inline constexpr int kPathCapacity = 1024;

/// Bits of `FileStatus::mode`, on which the Windows runtime and POSIX agree.
inline constexpr unsigned kFileTypeBits = 0xF000;
inline constexpr unsigned kDirectoryType = 0x4000;
inline constexpr unsigned kRegularType = 0x8000;
inline constexpr unsigned kReadable = 0x100;
inline constexpr unsigned kWritable = 0x80;

struct FileStatus {
    std::uint32_t device;
    unsigned mode;
    int links;
    std::int64_t size;
    std::int64_t accessed, modified, changed; ///< in seconds since 1970

    bool isDirectory() const { return (mode & kFileTypeBits) == kDirectoryType; }
    bool isRegular() const { return (mode & kFileTypeBits) == kRegularType; }
};

/// One separator at the end of `path` does no harm.
std::optional<FileStatus> fileStatus(const char* path);

bool exists(const char* path);

/// Whether the permissions allow it; the file may still be in use.
bool mayRead(const char* path);
bool mayWrite(const char* path);

/// What tells a file or directory from every other while it exists, by whatever links or drive letters it
/// is reached: the device and the inode, or on Windows the volume's serial number and the file index.
struct FileIdentity {
    std::uint64_t volume;
    std::uint64_t index;

    /// Whether another directory may have this identity too. Under Wine every Unix file system but the root
    /// one has the serial number 0, and two of them may hold directories of one index; `isSameFile` then
    /// compares the paths that both lead to. A file keeps its identity alone: a hard link is a second path.
    bool isAmbiguous = false;

    bool operator==(const FileIdentity&) const = default;
};

/// None also where the file system keeps no such identity, as some network file systems do not.
std::optional<FileIdentity> fileIdentity(const char* path);

/// Whether both exist and are one file or directory, by whatever links or drive letters they are reached.
bool isSameFile(const char* a, const char* b);

/// Sets the permission bits of `mode`. The owner can always read.
bool setPermissions(const char* path, unsigned mode);

std::optional<bool> isHidden(const char* path);

/// Clears every other attribute, such as write protection. Linux cannot hide a file.
bool setHidden(const char* path, bool hidden);

/// Renames in one step, so that `to` is at all times the old file or the new one.
/// Fails with `EACCES` when `to` is write-protected, and with `EXDEV` between two volumes.
bool renameFile(const char* from, const char* to);

/// What becomes of a file that has the target's name already.
enum class Existing { Keep, Replace };

/// Copies a file with its time and attributes. A failure leaves no partial copy.
bool duplicateFile(const char* from, const char* to, Existing existing);

/// Fails for a file that is write-protected.
bool removeFile(const char* path);

bool makeDirectory(const char* path);
bool removeDirectory(const char* path);

bool currentDirectory(std::span<char> out);
bool changeDirectory(const char* path);

/// The full form of `path`, which need not exist, without "." and "..". Fails when it does not fit.
bool absolutePath(const char* path, std::span<char> out);

/// Spells out the 8.3 names in the text that `buffer` holds, when they exist and the result fits.
void expandShortNames(std::span<char> buffer);

/// In bytes; `available` is what this user may still take.
struct DiskSpace {
    std::uint64_t total;
    std::uint64_t available;
};

std::optional<DiskSpace> diskSpace(const char* directory);

} // namespace tesk::platform
