#include "support/directory_link.h"

namespace tesk::test {

namespace fs = std::filesystem;

DirectoryLink::DirectoryLink(const fs::path& path, const fs::path& target) : path_(path)
{
    std::error_code error;
    fs::create_directory_symlink(fs::absolute(target), path, error);
    isMade_ = !error;
}

DirectoryLink::~DirectoryLink()
{
    std::error_code ignored;
    if (isMade_) fs::remove(path_, ignored);
}

} // namespace tesk::test
