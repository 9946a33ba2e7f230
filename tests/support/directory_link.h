// Links to directories: a symbolic link on Linux, a junction on Windows.
#pragma once

#include <filesystem>

namespace tesk::test {

/// A link at `path`, relative to the current folder, to the directory `target`. It is removed with the
/// object, before the scratch folder is: Windows' runtime cannot tell a link from a directory, and would
/// walk round one that leads back up.
class DirectoryLink {
public:
    DirectoryLink(const std::filesystem::path& path, const std::filesystem::path& target);
    DirectoryLink(const DirectoryLink&) = delete;
    DirectoryLink& operator=(const DirectoryLink&) = delete;
    ~DirectoryLink();

    /// Whether the link was made; this system may have no way to make one.
    explicit operator bool() const { return isMade_; }

private:
    std::filesystem::path path_;
    bool isMade_ = false;
};

} // namespace tesk::test
