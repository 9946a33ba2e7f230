#include "platform/directory_reader.h"

#include "platform/posix/native_path.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <new>
#include <sys/stat.h>

namespace tesk::platform {
namespace {

int upper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : static_cast<unsigned char>(byte);
}

int byNameIgnoringCase(const dirent** left, const dirent** right)
{
    const char* a = (*left)->d_name;
    const char* b = (*right)->d_name;
    for (; *a != '\0' && upper(*a) == upper(*b); ++a) ++b;
    return upper(*a) - upper(*b);
}

/// What a link leads to is looked at now, while a relative path still means what it did. A link whose target
/// cannot be read, or an entry whose kind the file system does not tell and whose status cannot be read, is
/// kept as `DT_UNKNOWN`: neither a file nor a directory.
unsigned char kindOf(const NativePath& folder, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR ? DT_DIR : DT_REG;
    char path[PATH_MAX];
    std::snprintf(path, sizeof path, "%s/%s", folder.c_str(), entry.d_name);
    struct stat status {};
    if (stat(path, &status) != 0) return DT_UNKNOWN;
    return S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
}

} // namespace

struct DirectoryReader::Search {
    dirent** entries = nullptr;
    int count = 0;
    int taken = 0;
};

DirectoryReader::DirectoryReader(const char* path) : search_(new (std::nothrow) Search)
{
    if (!search_) {
        errno = ENOMEM;
        hasFailed_ = true;
        return;
    }
    const NativePath folder(path);
    search_->count = scandir(folder.c_str(), &search_->entries, nullptr, byNameIgnoringCase);
    hasFailed_ = search_->count < 0;

    for (int index = 0; index < search_->count; ++index) {
        dirent& entry = *search_->entries[index];
        entry.d_type = kindOf(folder, entry);
    }
}

DirectoryReader::~DirectoryReader()
{
    if (!search_) return;
    for (int index = 0; index < search_->count; ++index) std::free(search_->entries[index]);
    std::free(search_->entries);
    delete search_;
}

const DirectoryReader::Entry* DirectoryReader::next()
{
    if (hasFailed_ || search_->taken == search_->count) return nullptr;
    const dirent& found = *search_->entries[search_->taken++];
    std::memcpy(entry_.name, found.d_name, std::strlen(found.d_name) + 1);
    entry_.isDirectory = found.d_type == DT_DIR;
    entry_.isFile = found.d_type == DT_REG;
    entry_.mayBeAlias = entry_.isDirectory;
    return &entry_;
}

} // namespace tesk::platform
