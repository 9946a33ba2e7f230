#include "platform/descriptors.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tesk::platform {

int duplicateDescriptor(int descriptor)
{
    return _dup(descriptor);
}

bool redirectDescriptor(int target, int source)
{
    return _dup2(source, target) == 0;
}

void closeDescriptor(int descriptor)
{
    _close(descriptor);
}

bool createPipe(int& readEnd, int& writeEnd)
{
    constexpr unsigned kBufferSize = 10'240;
    int ends[2];
    if (_pipe(ends, kBufferSize, _O_BINARY | _O_NOINHERIT) != 0) return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

std::size_t readAvailable(int readEnd, std::span<char> bytes)
{
    const auto pipe = reinterpret_cast<HANDLE>(_get_osfhandle(readEnd));
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) return 0;
    return std::max(_read(readEnd, bytes.data(), std::min(available, static_cast<DWORD>(bytes.size()))), 0);
}

} // namespace tesk::platform
