#include "support/file_fault.h"

#include <cerrno>
#include <cstdio>

namespace tesk::test {
namespace {

std::size_t faultyWrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream)
{
    return std::fwrite(data, size, FileFault::failsNow() ? count / 2 : count, stream);
}

int faultyFlush(std::FILE* stream)
{
    return FileFault::failsNow() ? EOF : std::fflush(stream);
}

int faultyClose(std::FILE* stream)
{
    const int result = std::fclose(stream);
    return FileFault::failsNow() ? EOF : result;
}

} // namespace

FileFault::FileFault(int number)
{
    plan_.start(number);
    patches_.emplace_back("fwrite", faultyWrite);
    patches_.emplace_back("fflush", faultyFlush);
    patches_.emplace_back("fclose", faultyClose);
    patchSystemCalls();
}

bool FileFault::failsNow()
{
    const bool fails = plan_.failsNow();
    if (fails) errno = ENOSPC;
    return fails;
}

} // namespace tesk::test
