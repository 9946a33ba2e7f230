#include "platform/file_system.h"

#include "platform/windows/wide_path.h"

#include <cerrno>
#include <cwchar>
#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace tesk::platform {
namespace {

enum AccessTest { kExists = 0, kMayWrite = 2 };

/// Opens a file or a directory without denying anything to others.
HANDLE openToInspect(const char* path, DWORD access)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

/// Windows refuses to replace such a file, but Wine does not, so it is asked first.
bool isWriteProtected(const WidePath& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

/// Whether a call that answers with the length of its text has filled a buffer of `kPathCapacity`.
bool isFilled(DWORD length)
{
    return succeeded(length > 0 && length < kPathCapacity);
}

/// The path that `path` leads to with every link followed, into `resolved`; false when the system gives none
/// or it does not fit.
bool resolvedPath(const char* path, wchar_t (&resolved)[kPathCapacity])
{
    const HANDLE file = openToInspect(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD length = GetFinalPathNameByHandleW(file, resolved, kPathCapacity, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return isFilled(length);
}

} // namespace

std::optional<FileStatus> fileStatus(const char* path)
{
    WidePath wide(path);
    wide.trimSeparator();
    struct _stat64 status {};
    // The root of a share is known to the runtime only with its separator.
    if (_wstat64(wide.c_str(), &status) != 0 && _wstat64(WidePath(path).c_str(), &status) != 0)
        return std::nullopt;
    return FileStatus{.device = status.st_dev,
                      .mode = status.st_mode,
                      .links = status.st_nlink,
                      .size = status.st_size,
                      .accessed = status.st_atime,
                      .modified = status.st_mtime,
                      .changed = status.st_ctime};
}

bool exists(const char* path)
{
    return _waccess(WidePath(path).c_str(), kExists) == 0;
}

bool mayRead(const char* path)
{
    // The runtime's test does not look at access lists, and so takes every file for readable.
    if (!exists(path)) return false;
    const HANDLE file = openToInspect(path, FILE_READ_DATA);
    if (file == INVALID_HANDLE_VALUE) return succeeded(GetLastError() != ERROR_ACCESS_DENIED);
    CloseHandle(file);
    return true;
}

bool mayWrite(const char* path)
{
    return _waccess(WidePath(path).c_str(), kMayWrite) == 0;
}

std::optional<FileIdentity> fileIdentity(const char* path)
{
    const HANDLE file = openToInspect(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION facts{};
    const bool isKnown = GetFileInformationByHandle(file, &facts);
    CloseHandle(file);

    // Some network file systems give every file the index 0.
    if (!isKnown || (facts.nFileIndexHigh == 0 && facts.nFileIndexLow == 0)) return std::nullopt;
    constexpr int kHighShift = 32;
    const std::uint64_t index = std::uint64_t{facts.nFileIndexHigh} << kHighShift | facts.nFileIndexLow;
    const bool isDirectory = (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return FileIdentity{facts.dwVolumeSerialNumber, index, isDirectory && facts.dwVolumeSerialNumber == 0};
}

bool isSameFile(const char* a, const char* b)
{
    const auto first = fileIdentity(a);
    if (!first || first != fileIdentity(b)) return false;
    if (!first->isAmbiguous) return true;
    wchar_t resolvedA[kPathCapacity];
    wchar_t resolvedB[kPathCapacity];
    return resolvedPath(a, resolvedA) && resolvedPath(b, resolvedB) && std::wcscmp(resolvedA, resolvedB) == 0;
}

bool setPermissions(const char* path, unsigned mode)
{
    return _wchmod(WidePath(path).c_str(), static_cast<int>(mode & (_S_IREAD | _S_IWRITE))) == 0;
}

std::optional<bool> isHidden(const char* path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (!succeeded(attributes != INVALID_FILE_ATTRIBUTES)) return std::nullopt;
    return (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool setHidden(const char* path, bool hidden)
{
    const DWORD attributes = hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
    return succeeded(SetFileAttributesW(WidePath(path).c_str(), attributes));
}

bool renameFile(const char* from, const char* to)
{
    const WidePath target(to);
    if (isWriteProtected(target)) {
        errno = EACCES;
        return false;
    }
    return succeeded(MoveFileExW(WidePath(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
}

bool duplicateFile(const char* from, const char* to, Existing existing)
{
    return succeeded(CopyFileW(WidePath(from).c_str(), WidePath(to).c_str(), existing == Existing::Keep));
}

bool removeFile(const char* path)
{
    return _wunlink(WidePath(path).c_str()) == 0;
}

bool makeDirectory(const char* path)
{
    return _wmkdir(WidePath(path).c_str()) == 0;
}

bool removeDirectory(const char* path)
{
    return _wrmdir(WidePath(path).c_str()) == 0;
}

bool currentDirectory(std::span<char> out)
{
    wchar_t path[kPathCapacity];
    return isFilled(GetCurrentDirectoryW(kPathCapacity, path)) && fromWidePath(path, out);
}

bool changeDirectory(const char* path)
{
    return _wchdir(WidePath(path).c_str()) == 0;
}

bool absolutePath(const char* path, std::span<char> out)
{
    if (*path == '\0') return currentDirectory(out);
    wchar_t full[kPathCapacity];
    return isFilled(GetFullPathNameW(WidePath(path).c_str(), kPathCapacity, full, nullptr)) &&
           fromWidePath(full, out);
}

void expandShortNames(std::span<char> buffer)
{
    wchar_t full[kPathCapacity];
    if (isFilled(GetLongPathNameW(WidePath(buffer.data()).c_str(), full, kPathCapacity)))
        fromWidePath(full, buffer);
}

std::optional<DiskSpace> diskSpace(const char* directory)
{
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    if (!succeeded(GetDiskFreeSpaceExW(WidePath(directory).c_str(), &available, &total, nullptr)))
        return std::nullopt;
    return DiskSpace{total.QuadPart, available.QuadPart};
}

} // namespace tesk::platform
