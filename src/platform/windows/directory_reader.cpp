#include "platform/directory_reader.h"

#include "platform/windows/wide_path.h"

#include <cerrno>
#include <cwchar>
#include <iterator>
#include <new>
#include <windows.h>

namespace tesk::platform {

namespace {

/// Whether a symbolic link or a junction leads to something that can be opened. Other reparse points, such as
/// the placeholders of files kept elsewhere, are what their attributes say.
bool leadsSomewhere(const WidePath& folder, const WIN32_FIND_DATAW& found)
{
    if (!IsReparseTagNameSurrogate(found.dwReserved0)) return true;
    wchar_t path[kPathCapacity + MAX_PATH];
    std::swprintf(path, std::size(path), folder.endsWithSeparator() ? L"%ls%ls" : L"%ls\\%ls", folder.c_str(),
                  found.cFileName);
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE target = CreateFileW(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) return false;
    CloseHandle(target);
    return true;
}

} // namespace

struct DirectoryReader::Search {
    WidePath folder;
    HANDLE handle = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found{};
    bool hasEntry = false; ///< whether `found` is still to be handed out
};

DirectoryReader::DirectoryReader(const char* path) : search_(new (std::nothrow) Search{WidePath(path)})
{
    if (!search_) {
        errno = ENOMEM;
        hasFailed_ = true;
        return;
    }
    const WidePath pattern(path, search_->folder.endsWithSeparator() ? L"*" : L"\\*");
    search_->handle = FindFirstFileW(pattern.c_str(), &search_->found);
    search_->hasEntry = search_->handle != INVALID_HANDLE_VALUE;
    if (search_->hasEntry) return;

    // The root of an empty drive has not even "." and "..".
    const bool isEmpty = GetLastError() == ERROR_FILE_NOT_FOUND;
    succeeded(false);
    const auto status = isEmpty ? fileStatus(path) : std::nullopt;
    hasFailed_ = !status || !status->isDirectory();
}

DirectoryReader::~DirectoryReader()
{
    if (search_ && search_->handle != INVALID_HANDLE_VALUE) FindClose(search_->handle);
    delete search_;
}

const DirectoryReader::Entry* DirectoryReader::next()
{
    if (hasFailed_ || !search_->hasEntry) return nullptr;

    // A name with too many bytes for an entry can still be reached by its short form. One without a short
    // form is passed over, rather than given the name of the entry before it.
    WIN32_FIND_DATAW& found = search_->found;
    if (!fromWidePath(found.cFileName, entry_.name) && !fromWidePath(found.cAlternateFileName, entry_.name))
        entry_.name[0] = '\0';
    entry_.mayBeAlias = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const bool isResolved = !entry_.mayBeAlias || leadsSomewhere(search_->folder, found);
    const bool isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry_.isDirectory = isResolved && isDirectory;
    entry_.isFile = isResolved && !isDirectory;

    search_->hasEntry = FindNextFileW(search_->handle, &found);
    if (!search_->hasEntry && GetLastError() != ERROR_NO_MORE_FILES) hasFailed_ = !succeeded(false);
    return entry_.name[0] != '\0' ? &entry_ : next();
}

} // namespace tesk::platform
