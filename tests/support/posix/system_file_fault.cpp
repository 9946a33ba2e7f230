#include "support/file_fault.h"

#include <cerrno>
#include <cstdio>
#include <sys/sendfile.h>
#include <unistd.h>

namespace tesk::test {
namespace {

int faultyCommit(int descriptor)
{
    return FileFault::failsNow() ? -1 : fsync(descriptor);
}

int faultyRename(const char* from, const char* to)
{
    return FileFault::failsNow() ? -1 : std::rename(from, to);
}

ssize_t faultyCopy(int target, int source, off_t* offset, std::size_t count)
{
    return FileFault::failsNow() ? -1 : sendfile(target, source, offset, count);
}

int accessWithoutReading(const char* path, int mode)
{
    if ((mode & R_OK) == 0) return access(path, mode);
    errno = EACCES;
    return -1;
}

} // namespace

ReadingDenied::ReadingDenied() : patch_("access", accessWithoutReading) {}

void FileFault::patchSystemCalls()
{
    patches_.emplace_back("fsync", faultyCommit);
    patches_.emplace_back("rename", faultyRename);
    patches_.emplace_back("sendfile", faultyCopy);
}

} // namespace tesk::test
