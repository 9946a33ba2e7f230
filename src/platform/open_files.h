// Open files: the runtime's streams, the system's handles, and views in memory. Paths are those of
// file_system.h. On Linux, denying others to write binds only those who take advisory locks, as we do.
#pragma once

#include "tesk/system_types.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace tesk::platform {

/// `fopen`, and nobody else may write the file while it is open. Linux does not translate line ends.
std::FILE* openStream(const char* path, const char* mode);

/// In text, Windows writes each line feed as CR LF.
enum class Content { Binary, Text };

/// A stream for writing and reading on a file that this call creates; null when the name is taken.
std::FILE* createStream(const char* path, Content content);

/// A binary one on a file in the folder for temporary files, which is gone once the stream is closed.
std::FILE* createAnonymousStream();

/// Flushes the stream and waits until the disk has its data.
bool commitStream(std::FILE* stream);

/// The size of the stream's file, without what is still in the stream's buffer.
std::optional<std::int64_t> streamSize(std::FILE* stream);

/// `fseek` and `ftell` in 64 bits.
int seekStream(std::FILE* stream, std::int64_t offset, int origin);
std::int64_t streamPosition(std::FILE* stream);

enum class Creation { OpenExisting, CreateNew, OpenOrCreate };

struct OpenOptions {
    bool reads = false;
    bool writes = false;
    bool othersMayRead = false;
    bool othersMayWrite = false;
    Creation creation = Creation::OpenExisting;
};

/// Null on failure. On Linux a handle is the file descriptor plus one.
YkHandle openHandle(const char* path, const OpenOptions& options);
bool flushHandle(YkHandle file);
bool closeHandle(YkHandle file);

/// A view of the first `size` bytes, which the file must have; null on failure, and for a size of 0.
void* mapView(YkHandle file, std::size_t size, bool isWritable);
bool unmapView(void* view, std::size_t size);

} // namespace tesk::platform
