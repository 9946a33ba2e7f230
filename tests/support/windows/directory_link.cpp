#include "support/directory_link.h"

#include <cstddef>
#include <string>
#include <windows.h>
#include <winioctl.h>

namespace tesk::test {
namespace {

namespace fs = std::filesystem;

/// The reparse data of a junction: a header, then two paths one after the other, each with a terminator.
struct MountPoint {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset, substituteLength, printOffset, printLength;
    wchar_t paths[2 * MAX_PATH + 8];
};
constexpr DWORD kHeaderSize = offsetof(MountPoint, substituteOffset);

bool makeJunction(const fs::path& path, const fs::path& target)
{
    const std::wstring print = fs::absolute(target).wstring();
    const std::wstring substitute = L"\\??\\" + print;
    if (print.size() > MAX_PATH || !CreateDirectoryW(path.c_str(), nullptr)) return false;

    const auto bytes = [](const std::wstring& text) {
        return static_cast<WORD>(text.size() * sizeof(wchar_t));
    };
    MountPoint data{};
    data.tag = IO_REPARSE_TAG_MOUNT_POINT;
    data.substituteLength = bytes(substitute);
    data.printOffset = static_cast<WORD>(data.substituteLength + sizeof(wchar_t));
    data.printLength = bytes(print);
    data.dataLength = static_cast<WORD>(offsetof(MountPoint, paths) - kHeaderSize + data.printOffset +
                                        data.printLength + sizeof(wchar_t));
    substitute.copy(data.paths, substitute.size());
    print.copy(data.paths + substitute.size() + 1, print.size());

    const HANDLE directory = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool isMade = directory != INVALID_HANDLE_VALUE &&
                        DeviceIoControl(directory, FSCTL_SET_REPARSE_POINT, &data,
                                        kHeaderSize + data.dataLength, nullptr, 0, &returned, nullptr);
    if (directory != INVALID_HANDLE_VALUE) CloseHandle(directory);
    if (!isMade) RemoveDirectoryW(path.c_str());
    return isMade;
}

/// Starts a program of the Unix system under Wine, whose file system keeps no reparse points of its own, but
/// shows a Unix symbolic link as one. Elsewhere there is no such program.
bool startOnHost(const wchar_t* program, const std::wstring& arguments)
{
    std::wstring line = std::wstring(program) + L" " + arguments;
    const std::wstring file = std::wstring(L"Z:\\bin\\") + program;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

/// Wine has no handle on which to wait for a Unix program, so its work is waited for instead.
template <typename Condition>
bool becomes(Condition holds)
{
    constexpr int kTries = 500;
    constexpr DWORD kPause = 10; // ms
    for (int tries = 0; !holds(); ++tries) {
        if (tries == kTries) return false;
        Sleep(kPause);
    }
    return true;
}

bool isPresent(const fs::path& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring quoted(const fs::path& path)
{
    return L"\"" + path.generic_wstring() + L"\"";
}

} // namespace

DirectoryLink::DirectoryLink(const fs::path& path, const fs::path& target) : path_(path)
{
    const fs::path fromLink = fs::absolute(target).lexically_relative(fs::absolute(path).parent_path());
    isMade_ =
        makeJunction(path, target) || (startOnHost(L"ln", L"-s " + quoted(fromLink) + L" " + quoted(path)) &&
                                       becomes([&] { return isPresent(path); }));
}

DirectoryLink::~DirectoryLink()
{
    if (isMade_ && !RemoveDirectoryW(path_.c_str()) && startOnHost(L"rm", quoted(path_)))
        becomes([&] { return !isPresent(path_); });
}

} // namespace tesk::test
