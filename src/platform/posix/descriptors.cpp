#include "platform/descriptors.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace tesk::platform {

int duplicateDescriptor(int descriptor)
{
    return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

bool redirectDescriptor(int target, int source)
{
    return dup2(source, target) >= 0;
}

void closeDescriptor(int descriptor)
{
    close(descriptor);
}

bool createPipe(int& readEnd, int& writeEnd)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    fcntl(readEnd, F_SETFL, O_NONBLOCK);
    return true;
}

std::size_t readAvailable(int readEnd, std::span<char> bytes)
{
    return std::max<ssize_t>(read(readEnd, bytes.data(), bytes.size()), 0);
}

} // namespace tesk::platform
