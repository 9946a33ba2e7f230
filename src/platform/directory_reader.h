#pragma once

namespace tesk::platform {

/// The entries of a directory, "." and ".." among them, in the order of the file system: on NTFS, and here
/// on Linux too, that is by name, ignoring case. Paths are those of file_system.h.
class DirectoryReader {
public:
    struct Entry {
        char name[256];
        bool isDirectory; ///< also for a link to one
        bool isFile;      ///< any other entry whose status can be read; a link that leads nowhere is neither

        /// Whether the entry may be one more way to a directory that is reached otherwise too, as a walk that
        /// comes back up would. On Windows only a reparse point can be (a symbolic link, a junction or a
        /// mount point); on Linux any directory can, since a bind mount is one without a link.
        bool mayBeAlias;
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
