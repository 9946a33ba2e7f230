#pragma once

#include <memory>
#include <windows.h>

namespace tesk::platform {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using OwnedHandle = std::unique_ptr<void, HandleCloser>;

/// Null for either of the values by which the system reports a failure.
inline OwnedHandle own(HANDLE handle)
{
    return OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace tesk::platform
