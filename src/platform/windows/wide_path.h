// Paths go to Windows as UTF-16, converted under the runtime's multibyte code page. The system then reads
// a path as the library's text functions do, even when a host has chosen another code page than the system's.
#pragma once

#include "platform/file_system.h"

#include <span>
#include <string_view>

namespace tesk::platform {

class WidePath {
public:
    /// `suffix` is appended after the conversion.
    explicit WidePath(const char* path, std::wstring_view suffix = {});

    /// Empty, which every system call refuses, for a path that is null or too long.
    const wchar_t* c_str() const { return units_; }

    bool endsWithSeparator() const;

    /// Removes a separator from the end, unless it is that of a root.
    void trimSeparator();

private:
    wchar_t units_[kPathCapacity];
    std::size_t length_ = 0;
};

/// @return whether it fits; `out` is unchanged when not.
bool fromWidePath(const wchar_t* path, std::span<char> out);

/// Passes on the result of a Windows call; a failure sets `errno` from the thread's last error.
bool succeeded(bool result);

} // namespace tesk::platform
