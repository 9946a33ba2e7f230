#include "platform/file_system.h"

#include "platform/posix/native_path.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

std::optional<struct stat> nativeStatus(const char* path)
{
    struct stat status {};
    if (stat(NativePath(path).c_str(), &status) != 0) return std::nullopt;
    return status;
}

bool failWithError(int error)
{
    errno = error;
    return false;
}

/// As on Windows, the protection is the file's and binds the superuser too.
bool isWriteProtected(const char* path)
{
    const auto status = nativeStatus(path);
    return status && (status->st_mode & S_IWUSR) == 0;
}

bool copyContents(int source, const struct stat& status, int target)
{
    constexpr std::size_t kChunk = 1 << 30;
    ssize_t sent = 1;
    while (sent > 0) sent = sendfile(target, source, nullptr, kChunk);
    const timespec times[] = {status.st_atim, status.st_mtim};
    return sent == 0 && fchmod(target, status.st_mode & ACCESSPERMS) == 0 && futimens(target, times) == 0;
}

bool duplicateOpenFile(int source, const NativePath& to, Existing existing)
{
    struct stat status {};
    if (fstat(source, &status) != 0) return false;
    if (!S_ISREG(status.st_mode)) return failWithError(EACCES);

    const int creation = O_CREAT | (existing == Existing::Keep ? O_EXCL : O_TRUNC);
    const int target = open(to.c_str(), O_WRONLY | O_CLOEXEC | creation, S_IRUSR | S_IWUSR);
    if (target < 0) return false;
    const bool isCopied = copyContents(source, status, target);
    if (close(target) == 0 && isCopied) return true;
    unlink(to.c_str());
    return false;
}

} // namespace

std::optional<FileStatus> fileStatus(const char* path)
{
    const auto status = nativeStatus(path);
    if (!status) return std::nullopt;
    return FileStatus{.device = static_cast<std::uint32_t>(status->st_dev),
                      .mode = status->st_mode,
                      .links = static_cast<int>(status->st_nlink),
                      .size = S_ISDIR(status->st_mode) ? 0 : status->st_size,
                      .accessed = status->st_atime,
                      .modified = status->st_mtime,
                      .changed = status->st_ctime};
}

bool exists(const char* path)
{
    return access(NativePath(path).c_str(), F_OK) == 0;
}

bool mayRead(const char* path)
{
    return access(NativePath(path).c_str(), R_OK) == 0;
}

bool mayWrite(const char* path)
{
    return isWriteProtected(path) ? failWithError(EACCES) : access(NativePath(path).c_str(), W_OK) == 0;
}

std::optional<FileIdentity> fileIdentity(const char* path)
{
    const auto status = nativeStatus(path);
    if (!status) return std::nullopt;
    return FileIdentity{status->st_dev, status->st_ino};
}

bool isSameFile(const char* a, const char* b)
{
    const auto first = fileIdentity(a);
    return first && first == fileIdentity(b);
}

bool setPermissions(const char* path, unsigned mode)
{
    const auto status = nativeStatus(path);
    const unsigned kept = status && S_ISDIR(status->st_mode) ? S_IRUSR | S_IXUSR : S_IRUSR;
    return chmod(NativePath(path).c_str(), (mode & ACCESSPERMS) | kept) == 0;
}

std::optional<bool> isHidden(const char* path)
{
    return exists(path) ? std::optional(false) : std::nullopt;
}

bool setHidden(const char* path, bool hidden)
{
    if (hidden) return failWithError(ENOTSUP);
    const auto status = nativeStatus(path);
    return status && setPermissions(path, status->st_mode | S_IWUSR);
}

bool renameFile(const char* from, const char* to)
{
    if (isWriteProtected(to)) return failWithError(EACCES);
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool duplicateFile(const char* from, const char* to, Existing existing)
{
    const int source = open(NativePath(from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0) return false;
    const bool isCopied = duplicateOpenFile(source, NativePath(to), existing);
    close(source);
    return isCopied;
}

bool removeFile(const char* path)
{
    return isWriteProtected(path) ? failWithError(EACCES) : unlink(NativePath(path).c_str()) == 0;
}

bool makeDirectory(const char* path)
{
    return mkdir(NativePath(path).c_str(), ACCESSPERMS) == 0;
}

bool removeDirectory(const char* path)
{
    return rmdir(NativePath(path).c_str()) == 0;
}

bool currentDirectory(std::span<char> out)
{
    return absolutePath(".", out);
}

bool changeDirectory(const char* path)
{
    return chdir(NativePath(path).c_str()) == 0;
}

void expandShortNames(std::span<char> /*buffer*/)
{
    // No name has a short form here.
}

std::optional<DiskSpace> diskSpace(const char* directory)
{
    struct statvfs disk {};
    if (statvfs(NativePath(directory).c_str(), &disk) != 0) return std::nullopt;
    return DiskSpace{disk.f_blocks * disk.f_frsize, disk.f_bavail * disk.f_frsize};
}

} // namespace tesk::platform
