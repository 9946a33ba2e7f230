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

// Copying and moving. A target that exists is replaced in one move: whatever fails, it is whole, in its old
// state or the new one, and no partial file is left. Two names of one file are refused.

/// Copies a file, and its permissions with read and write added. Both paths go through `YkPathReal2`.
/// Fails without a log entry when the source is missing or the target is write-protected.
TESK_API int YkFileCpy(const char* source, const char* target);

/// `YkFileCpy` for the file `name` of two directories.
TESK_API int YkFileCpy2(const char* name, const char* sourceDirectory, const char* targetDirectory);

/// As `YkFileCpy`, but appends to `target`; what was appended before a failure stays.
TESK_API int YkFileConcat(const char* source, const char* target);

/// Copies what is below `source` into `target`, which is made when its parent exists. Files that are there
/// already stay as they are. It goes on after a file or directory that cannot be copied, such as one whose
/// path exceeds 259 bytes, but then fails.
TESK_API int YkDirCpy(const char* source, const char* target);

/// `YkDirCpy` for the directory `name` of two parents.
TESK_API int YkDirCpy2(const char* name, const char* sourceParent, const char* targetParent);

/// Moves a file that is neither write-protected nor in use (Tools alert 61). To another device it is copied
/// and then deleted; when only the deletion fails, that is logged and the result is 0.
TESK_API int YkFileMv(const char* source, const char* target);

/// Renames a file. When either is write-protected or in use, `YkFileWriteError` tells the user; any other
/// failure logs Tools alert 27.
TESK_API int YkFileRename(char* source, char* target);

/// Both delete a file, or log Tools alert 20. For the second, it is no failure when there is none.
TESK_API int YkFileDel(char* path);
TESK_API int YkFileRem(char* path);

// Converting line ends

/// The host's prompt line. The first stores its text as a block from `YkMemAlloc`, or null; the second shows
/// a text, or the null that stands for none. Either may be unset.
TESK_API void (*YgGetPromptFn)(char** text);
TESK_API void (*YgDspPromptFn)(const char* text);

/// Replaces each CR LF of a file that is not empty with LF, and keeps the former file with ".bak" appended to
/// its name. The prompt line shows the progress, and host function 113 a summary.
/// After a failure the file is as it was, and Tools alert 69 has been displayed.
TESK_API int YkFileClean(char* path);
