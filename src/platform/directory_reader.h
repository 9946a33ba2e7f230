#pragma once

namespace tesk::platform {

/// The entries of a directory, "." and ".." among them, in the order of the file system: on NTFS, and here
/// on Linux too, that is by name, ignoring case. Paths are those of file_system.h.
class DirectoryReader {
public:
    struct Entry {
        char name[256];
        bool isDirectory; ///< also for a link to one
    };

    explicit DirectoryReader(const char* path);
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;
    ~DirectoryReader();

    /// The next entry, valid until the next call; null at the end and after a failure.
    const Entry* next();

    /// Whether the directory could not be opened, or not be read to its end; `errno` then tells why.
    bool hasFailed() const { return hasFailed_; }

private:
    struct Search;

    Search* search_ = nullptr;
    Entry entry_{};
    bool hasFailed_ = false;
};

} // namespace tesk::platform
