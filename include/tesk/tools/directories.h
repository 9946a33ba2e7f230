// Listing, making and removing directories.
//
// A function that takes a path as `char*` turns its slashes into backslashes, in place. Results are 0 for
// success and 1 for a failure unless said otherwise. One thread at a time.
#pragma once

#include "tesk/tools/posix.h"

// Listings. `*names` is a block of `*count` slots of `slotSize` bytes, or of 255 when that is 0, each with a
// name cut to fit; the caller frees it with `YkMemFree`. It is null, and `*count` 0, after a failure.
// With `recurse`, what is below a directory follows it, as a relative path. A directory is not entered when
// it cannot be read, when its path exceeds 259 bytes, or when the walk is within it already, having come back
// to it through a link; so every walk ends, and a link that leads anywhere else is followed. Where the system
// cannot tell one directory from another (some network drives give every file the index 0), only the length
// of the path ends a cycle of links. On Windows a walk can come back only through a reparse point (a symbolic
// link, a junction or a mount point), so it asks which directory it is in only there and below one. A link
// that leads nowhere is neither a file nor a directory, and none of these listings holds it.

/// The directories in `directory`, without "." and "..".
TESK_API int YkDirList(const char* directory, int slotSize, int recurse, int* count, char** names);

/// The files whose name matches `pattern` by `yk_fnmatch`, as it is written, all in lower case or all in
/// capitals; for a null pattern, those that `YkFileValidExt` accepts. `filter`, unless it is null, must
/// accept them too; while it runs, the directory of the file is the current one.
TESK_API int YkFileGlob(char* directory, const char* pattern, YsDirentFilter filter, int slotSize, int* count,
                        char** names, int recurse);

/// `YkFileGlob` without a filter or recursion.
TESK_API int YkFileList(char* directory, const char* pattern, int slotSize, int unused, int* count,
                        char** names);

/// The first name of `YkFileList`. @return 1; 0, with `out` empty, when there is none.
TESK_API int YkFileFindFirst(char* directory, const char* pattern, int size, char* out);

/// Steps through the names of `YkFileGlob`, which it lists anew, clearing `*restart`, when that is set. A
/// null or empty `directory` frees the listing. @return 1 with the name in `out` (may be null); 0 at the end.
TESK_API int YkFileNext(int recurse, char* directory, const char* pattern, int* restart, char* out, int size);

/// A filter: 1 when the entry names a file in the current directory, else 0.
TESK_API int YkFileIsNotDir(YsDirent* entry);

// Searching. Both see "." and "..", and log the system's error when `directory` cannot be read.

/// Calls `onDirectory` with the name of each directory in `directory`, until it returns non-zero.
TESK_API int YkDirFind(char* directory, int (*onDirectory)(char* name));

/// The first directory whose name contains `part`, in that case. @return 1; 0 without one that fits `size`.
TESK_API int YkDirSub(char* directory, const char* part, char* out, int size);

// Making and removing

/// Makes a directory of up to 259 bytes, unless it is there. Fails when a file has the name.
TESK_API int YkDirMk(const char* path);

/// Makes the directories that lead to the last component of `path`, which has at least four bytes.
TESK_API int YkDirsMk(const char* path);

/// Removes an empty directory; a failure logs Tools alert 43.
TESK_API int YkDirDel(char* path);

/// The name of the archive program, "unzip.exe" or "zip.exe", in a buffer that the next call overwrites.
TESK_API char* YkZip(int unpack);
