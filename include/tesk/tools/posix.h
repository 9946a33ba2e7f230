// Functions in the manner of POSIX, with the backslash as the separator.
//
// A `yk_` name would replace the C library's own function in a Linux process if it had no prefix; the DLL
// exports each of them without it too.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// The status record of the Windows runtime. Its times, in seconds since 1970, go by other names here, since
/// the usual ones are macros on Linux.
template <typename Size>
struct YsStatOf {
    std::uint32_t st_dev;
    std::uint16_t st_ino; ///< always 0, as are the user and the group
    std::uint16_t st_mode;
    std::int16_t st_nlink;
    std::int16_t st_uid;
    std::int16_t st_gid;
    std::uint32_t st_rdev;
    Size st_size;
    std::int64_t accessTime;
    std::int64_t modificationTime;
    std::int64_t creationTime; ///< on Linux, of the last change of status
};

using YsStat = YsStatOf<std::int32_t>;
using YsStat64 = YsStatOf<std::int64_t>;
static_assert(offsetof(YsStat, st_size) == 20 && offsetof(YsStat, modificationTime) == 32);
static_assert(offsetof(YsStat64, st_size) == 24 && offsetof(YsStat64, modificationTime) == 40);

/// Both turn the slashes of `path`, which may end with one, and read its status.
/// @return 0; -1 with `*status` cleared, also when the size does not fit the record.
TESK_API int ykstat(char* path, YsStat* status);
TESK_API int ykstat64(char* path, YsStat64* status);

/// The absolute form of `path` with long names, or `path` itself when that form exceeds 255 bytes; either is
/// cut to `size`. @return `out`.
TESK_API char* yk_realpath(const char* path, char* out, int size);
