#pragma once

#include "platform/open_files.h"

#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

namespace tesk {

/// Where the Windows runtime ends a text file. Readers that must agree on both builds end there too.
inline constexpr char kControlZ = 0x1A;

/// Owns a stream of the C runtime, or none. Whoever writes calls `close` or `commit` to learn the outcome.
class Stream {
public:
    Stream() = default;
    explicit Stream(std::FILE* file) : file_(file) {}

    /// Opens as `YkFileOpen` does, and logs nothing.
    Stream(const char* path, const char* mode) : file_(platform::openStream(path, mode)) {}

    Stream(Stream&& other) noexcept : file_(other.release()) {}
    Stream& operator=(Stream other) noexcept
    {
        std::swap(file_, other.file_);
        return *this;
    }
    ~Stream() { close(); }

    explicit operator bool() const { return file_ != nullptr; }
    std::FILE* get() const { return file_; }
    std::FILE* release() { return std::exchange(file_, nullptr); }

    /// What was read into `buffer`: less than it holds only at the end of the file or after an error.
    std::string_view read(std::span<char> buffer)
    {
        return {buffer.data(), std::fread(buffer.data(), 1, buffer.size(), file_)};
    }

    /// @return whether all of it was taken.
    bool write(std::string_view bytes)
    {
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }

    /// Whether a read or a write has gone wrong.
    bool hasFailed() const { return std::ferror(file_) != 0; }

    /// @return false when what was still buffered could not be written.
    bool close() { return !file_ || std::fclose(release()) == 0; }

    /// Closes once the disk has the data. @return whether it has.
    bool commit()
    {
        const bool isWritten = platform::commitStream(file_);
        return close() && isWritten;
    }

private:
    std::FILE* file_ = nullptr;
};

} // namespace tesk
