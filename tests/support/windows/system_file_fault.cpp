#include "support/file_fault.h"

#include <io.h>
#include <windows.h>

namespace tesk::test {
namespace {

bool diskIsFull()
{
    const bool fails = FileFault::failsNow();
    if (fails) SetLastError(ERROR_DISK_FULL);
    return fails;
}

int faultyCommit(int descriptor)
{
    return diskIsFull() ? -1 : _commit(descriptor);
}

BOOL WINAPI faultyFlush(HANDLE file)
{
    return !diskIsFull() && FlushFileBuffers(file);
}

BOOL WINAPI faultyRename(const wchar_t* from, const wchar_t* to, DWORD flags)
{
    return !diskIsFull() && MoveFileExW(from, to, flags);
}

BOOL WINAPI faultyCopy(const wchar_t* from, const wchar_t* to, BOOL keepsExisting)
{
    return !diskIsFull() && CopyFileW(from, to, keepsExisting);
}

HANDLE WINAPI openWithoutReading(const wchar_t* path, DWORD access, DWORD sharing,
                                 SECURITY_ATTRIBUTES* security, DWORD creation, DWORD flags, HANDLE model)
{
    if ((access & (GENERIC_READ | FILE_READ_DATA)) == 0)
        return CreateFileW(path, access, sharing, security, creation, flags, model);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

} // namespace

ReadingDenied::ReadingDenied() : patch_("CreateFileW", openWithoutReading) {}

void FileFault::patchSystemCalls()
{
    patches_.emplace_back("_commit", faultyCommit);
    patches_.emplace_back("FlushFileBuffers", faultyFlush);
    patches_.emplace_back("MoveFileExW", faultyRename);
    patches_.emplace_back("CopyFileW", faultyCopy);
}

} // namespace tesk::test
