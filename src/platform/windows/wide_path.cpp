#include "platform/windows/wide_path.h"

#include "platform/code_page.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <windows.h>

namespace tesk::platform {
namespace {

unsigned pathCodePage()
{
    const unsigned codePage = multibyteCodePage();
    return codePage != 0 ? codePage : systemCodePage();
}

int runtimeError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    default: return EIO;
    }
}

} // namespace

WidePath::WidePath(const char* path, std::wstring_view suffix)
{
    if (path) length_ = toWide(pathCodePage(), path, {units_, kPathCapacity - 1 - suffix.size()});
    if (length_ > 0) length_ += suffix.copy(units_ + length_, suffix.size());
    units_[length_] = L'\0';
}

bool WidePath::endsWithSeparator() const
{
    return length_ > 0 && (units_[length_ - 1] == L'\\' || units_[length_ - 1] == L'/');
}

void WidePath::trimSeparator()
{
    if (length_ > 1 && endsWithSeparator() && units_[length_ - 2] != L':') units_[--length_] = L'\0';
}

bool fromWidePath(const wchar_t* path, std::span<char> out)
{
    const WideView terminated(path, std::wcslen(path) + 1);
    char bytes[kPathCapacity];
    const std::size_t size = fromWide(pathCodePage(), terminated, bytes);
    if (size == 0 || size > out.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(out.data(), bytes, size);
    return true;
}

bool succeeded(bool result)
{
    if (!result) errno = runtimeError(GetLastError());
    return result;
}

} // namespace tesk::platform
