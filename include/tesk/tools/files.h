// Files by name: what they are, and copying, moving and deleting them.
//
// A function that takes a path as `char*` turns its slashes into backslashes, in place. Results are 0 for
// success and 1 for a failure; tests answer 1 or 0.
#pragma once

#include "tesk/export.h"

#include <cstdint>

// Facts and attributes. These log nothing.

/// Whether a file or directory has that name, which must not be blank.
TESK_API int YkFileExists(const char* path);

/// The size in bytes; 0 when it cannot be read.
TESK_API std::int64_t YkFileSize(char* path);

/// The time of the last change, in seconds since 1970; 0 when it cannot be read.
TESK_API std::int32_t YkFileLastWrite(const char* path);

/// The size of the disk that holds the directory `path`, and what the user may still take of it, in units of
/// 1,048,576 bytes. Both are 0 after a failure.
TESK_API int YkDiskInfo(const char* path, double* totalMegabytes, double* freeMegabytes);

/// Both clear every other attribute, such as write protection. On Linux the first always fails.
TESK_API int YkFileHide(const char* path);
TESK_API int YkFileShow(const char* path);

/// Whether the file is hidden, or missing.
TESK_API int YkFileIsHide(const char* path);

/// Groups of permission bits. In setting them, any bit of a group stands for the group.
enum YkFileAttribute : int {
    YK_ATTRIBUTE_READ = 0x7,
    YK_ATTRIBUTE_WRITE = 0x38,
    YK_ATTRIBUTE_KEEP = 0x1C0, ///< keep the permissions that the file has
    YK_ATTRIBUTE_NONE = 0x200, ///< neither readable nor writable; in setting, as `YK_ATTRIBUTE_KEEP`
};

/// Read and set the permissions. Read permission cannot be taken away.
TESK_API int YkFileGetAttribute(char* path, int* attributes);
TESK_API int YkFileSetAttribute(char* path, int attributes);

/// Adds read and write permission.
TESK_API int YkFileFixAtt(char* path);

/// 1 when the file can be written; 0 when it is protected or in use; -1 when it does not exist.
TESK_API int YkFileWrite(const char* path);

/// Has the host show Tools message 136, that `path` cannot be written, for five seconds.
/// @return the host's answer; while logging is off nothing is shown, and it is 0 unless there is no text.
TESK_API int YkFileWriteError(const char* path);
