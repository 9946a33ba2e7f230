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

/// Both first remove one backslash from the end of `path`. The first answers with what follows the last
/// backslash; the second cuts `path` at that backslash, if it has one, and answers with `path`.
TESK_API char* yk_basename(char* path);
TESK_API char* yk_dirname(char* path);

// Reading directories

struct YsDirent {
    std::int32_t d_ino; ///< always 0, as are the two lengths
    std::uint16_t d_reclen;
    std::uint16_t d_namlen;
    char d_name[256];
};
static_assert(offsetof(YsDirent, d_name) == 8);

/// Accepts an entry by answering non-zero.
using YsDirentFilter = int (*)(YsDirent* entry);

/// An open directory. Up to 256 form a stack, for one thread: reading and closing concern the one opened
/// last, whichever is passed.
struct YsDir;

/// Null when `path` does not exist or exceeds 259 bytes, or the stack is full.
TESK_API YsDir* ykopendir(const char* path);

/// The next entry, "." and ".." among them, which the next call overwrites; null at the end.
TESK_API YsDirent* ykreaddir(YsDir* directory);

/// @return 0, also when none is open.
TESK_API int ykclosedir(YsDir* directory);

/// Reads the entries that `filter` accepts and sorts them with `compare`; either may be null. The caller
/// frees each entry, and the array, with `YkMemFree`. @return their number; -1 with `*list` null.
TESK_API int ykscandir(const char* directory, YsDirent*** list, YsDirentFilter filter,
                       int (*compare)(const void*, const void*));

/// For `ykscandir`: -1, 0 or 1 as the bytes of two names sort. `a` and `b` each point at a `YsDirent*`.
TESK_API int yk_alphasort(const void* a, const void* b);

// Patterns

enum YkMatchFlag : int {
    YK_FNM_PATHNAME = 1, ///< only a backslash matches a backslash
    YK_FNM_NOESCAPE = 2, ///< a backslash in the pattern is itself; else it makes the next character literal
    YK_FNM_PERIOD = 4,   ///< only a period matches one that starts the text or, with the first flag, a name
    YK_FNM_LEADING_DIR = 8, ///< it is enough to match what stands before a backslash
    YK_FNM_CASEFOLD = 16,
};

/// 0 when `text` matches `pattern`, else 1. "?" is any character and "*" any run of them; "[a-cx]" is one of
/// a set, or after "[!" or "[^" one outside it. A set that is not closed matches nothing.
TESK_API int yk_fnmatch(const char* pattern, const char* text, int flags);

// The system

struct YsUtsname {
    char sysname[257];  ///< "WindowsNT"
    char nodename[257]; ///< the computer's name
    char release[257];  ///< such as "10.0"
    char version[257];  ///< such as "Build 7601, Service Pack 1"
    char machine[257];  ///< such as "686"
};
static_assert(sizeof(YsUtsname) == 5 * 257);

/// Describes the Windows that the process runs on. @return 1; -1 on failure, and so always on Linux.
TESK_API int yk_uname(YsUtsname* system);

struct YsTimeval {
    std::int32_t tv_sec;
    std::int32_t tv_usec;
};

/// The time since 1970, in whole milliseconds. `zone` may be null; a 1 in it first raises the resolution of
/// the system's timer to one millisecond, and a 2 lowers it again afterwards. @return 0.
TESK_API int yk_gettimeofday(YsTimeval* time, const int* zone);

/// The size of a page of memory, in bytes.
TESK_API int YkSysPageSize();
