// Extensions, and names that no file has yet. Nothing here logs, and it is for one thread at a time.
//
// An extension is what follows the last dot of a path's last component; its case does not count. A `size` is
// that of a buffer in bytes. Results are 0 for success and 1 for a failure.
#pragma once

#include "tesk/export.h"

/// The extensions of the product's documents: a part, a drawing, a machining plan, a sketch.
TESK_API char YgNQPrtExt[8];
TESK_API char YgNQDrwExt[8];
TESK_API char YgNQCamExt[8];
TESK_API char YgNQSkhExt[8];

/// Up to 15 bytes of the extension, in a buffer that the next call overwrites.
TESK_API char* YkFileExt(const char* path);

/// 1 when the extension is one of the four above, `YgNQExt` or "YK", else 0.
TESK_API int YkFileValidExt(const char* path);

/// Removes a document's extension with its dot. @return the new end; null for any other extension.
TESK_API char* YkFileRmExt(char* path);

/// Removes the extension with its dot, unless it is a version: digits with a value above 0.
/// @return that version, or 0.
TESK_API int YkFileRmExt2(char* path);

/// Replaces or adds the extension. Fails, with `path` unchanged, when it has that one already or the result
/// does not fit.
TESK_API int YkFileSetExt(char* path, int size, const char* extension);

/// `YkFileSetExt`, but a version stays in front of the new extension, and the path is shortened to make room.
TESK_API int YkFileSetExt2(char* path, const char* extension, int size);

/// The first of the names prefix001.extension to prefix999.extension, cut to `size`, that is free in
/// `directory`. Fails when there is none, or when the path would exceed 510 bytes.
TESK_API int YkFileUniqueName(const char* directory, const char* prefix, const char* extension, char* out,
                              int size);

/// The same for base.extension, base1.extension and so on; `extension` may be null. Each name is shortened
/// by `YkStrTrunc` with `width`, and must then fit `size`.
TESK_API int YkFileUniqueName2(const char* directory, const char* base, const char* extension, int width,
                               char* out, int size);

/// Creates an empty file, named "nq" and a number, in the directory of `path`; never one that exists.
/// `out` gets its path, and needs room for the directory and eight more characters.
TESK_API int YkFileTemp(const char* path, int size, char* out);
