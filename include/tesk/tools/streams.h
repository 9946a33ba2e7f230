// Open files: streams of the C runtime and handles of the system, and reading whole files through them.
// While a stream that was opened here by name is open, nobody else may write its file.
#pragma once

#include "tesk/export.h"
#include "tesk/system_types.h"

#include <cstdint>
#include <cstdio>

// Opening and closing

/// Opens as `fopen` does, and logs nothing. @return 0; 1 with `*out` null.
TESK_API int YkFileOpen(std::FILE** out, const char* name, const char* mode);

/// Closes `*stream`, which may be null, and clears the pointer.
TESK_API void YkFileClose(std::FILE** stream, int flush);

/// A binary stream on a new file that is deleted when it is closed; null, with the system's error logged.
TESK_API std::FILE* YkFileTmp();

/// The flags of `YkFileOpenEx`, which needs one of the last two.
enum YkFileFlag : int {
    YK_FILE_READ = 0x1,
    YK_FILE_WRITE = 0x2,
    YK_FILE_SHARE_READ = 0x10000,
    YK_FILE_SHARE_WRITE = 0x20000,
    YK_FILE_CREATE_NEW = 0x40000,
    YK_FILE_OPEN_EXISTING = 0x80000, ///< wins over `YK_FILE_CREATE_NEW`
};

/// Opens a handle of the system; on Linux that is the file descriptor plus one.
/// @return 0; 1 with `*out` untouched.
TESK_API int YkFileOpenEx(YkHandle* out, const char* name, int flags);

/// Closes `*handle`, which may be null, and clears it.
TESK_API void YkFileCloseEx(YkHandle* handle);

/// `fseek` and `ftell` in 64 bits.
TESK_API int YkFileSeek(std::FILE* stream, std::int64_t offset, int origin);
TESK_API std::int64_t YkFileTell(std::FILE* stream);

// Lines

/// `fgets`, with the line end removed and each tab replaced with three spaces, as far as they fit.
TESK_API char* YkFileGetLine(char* buffer, int size, std::FILE* stream);

/// Reads up to `size` - 2 bytes of a line and removes the line end. @return 1; 0, with `buffer` empty, at the
/// end of the stream.
TESK_API int YkFileNextLine(std::FILE* stream, int size, char* buffer);

/// Goes to the end of `line`, the first being 1. Each 1022 bytes of a longer line count as one.
/// @return 0; 1, with Tools alert 64 logged, when there is no such line.
TESK_API int YkFileGoTo(std::FILE* stream, int line);

// Whole files

/// Hands each line of a text file to `onLine`, without the blanks at its ends, except those that are then
/// empty or start with '#'. A line of more than 1022 bytes comes in pieces. Turns the slashes of `path`.
/// @return 0; the first non-zero result of `onLine`; 1, before any line, for a file that cannot be opened
/// (Tools alert 23) or holds 0xFF or a control character other than tab, form feed and line ends (25).
TESK_API int YkFileRead(char* path, int (*onLine)(char* line));

/// `YkFileToMem2` with no lead byte and with a NUL.
TESK_API int YkFileToMem(std::FILE* stream, int close, int* size, char** block);

/// Loads all of a binary stream into a block that the caller frees with `YkMemFree`: `lead` unless that is 0,
/// the data, and a NUL when `addNul` is non-zero. A non-zero `close` closes the stream, whatever the result.
/// @return 0; 1 with `*size` 0 and `*block` null, also for a file of about 2 GiB or more (Tools alert 72).
TESK_API int YkFileToMem2(std::FILE* stream, char lead, char addNul, int close, int* size, char** block);

/// Compares two files as text: CR LF equals LF, and Ctrl-Z ends a file.
/// @return 0 when they are equal; 1 when they differ; 2 when one cannot be read.
TESK_API int YkFileDiff(const char* a, const char* b);

// Tracked streams, for finding those that are never closed. One thread at a time.

/// `YkFileOpen`, with the stream, or null, as the result; it is recorded with its absolute path.
TESK_API std::FILE* f_open(const char* name, const char* mode);

/// Forgets and closes any stream. @return the result of `fclose`; 0 for null.
TESK_API int f_close(std::FILE* stream);

/// Prints the recorded streams on standard output.
TESK_API void f_report();

/// Forgets them all, and closes none.
TESK_API void f_free();

// Files mapped into memory, up to 1023 at once. Nothing is logged. One thread at a time.

enum YkMapMode : int {
    YK_MAP_READ = 0,       ///< others may read the file
    YK_MAP_WRITE = 1,      ///< others may write it
    YK_MAP_READ_WRITE = 2, ///< others may do both
};

/// Maps all of a file, whose size goes into `*size`. The modes that write create a missing file.
/// @return the view; null on failure, also for an empty file and for one of 4 GiB or more.
TESK_API void* YkMap(const char* path, int mode, unsigned* size);

/// Releases a view, and waits until the disk has what was written to it.
/// @return 0; 1 when that fails or `YkMap` did not give it.
TESK_API int YkUnMap(void* view);
