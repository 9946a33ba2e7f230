// Paths as text, and the search list: the directories in which bare file names are looked up.
//
// The separator is the backslash, and case does not count. A function that takes a path as `char*` turns its
// slashes into backslashes, in place, where it says "turns". A `size` is that of a buffer in bytes.
// Nothing here is guarded: one thread at a time.
#pragma once

#include "tesk/export.h"

#include <cstddef>

/// An entry of a list of paths: one block from `YkMemAlloc`, which belongs to the list.
struct YkPathNode {
    char path[256];
    YkPathNode* next;
};
static_assert(offsetof(YkPathNode, next) == 256);

// The search list

/// Appends `directory`, with backslashes and one at the end, and tells host function 67.
/// @return 0, also when it is empty or there already; 1 when it exceeds 255 bytes or memory runs out.
TESK_API int YkPathSet(const char* directory);

/// `YkPathDelUtil` on the search list, whose entries end with a backslash.
TESK_API int YkPathDel(char* directory);

/// Turns `path`, and frees the first node of the list that holds it, if any. @return 0.
TESK_API int YkPathDelUtil(YkPathNode** head, char* path);

/// Turns `directory`. @return 1 when it is an entry of the search list, its last backslash included, else 0.
TESK_API int YkPathLogged(char* directory);

/// Empties the search list.
TESK_API void YkPathFree();

// Lookups. They answer 1 with the path in `name`, or 0 with `name` unchanged; a path that does not fit `size`
// counts as not found. An empty name gives the root directory. A name that has a backslash, or that exists
// in the current directory, is only tested and stays as it is.

/// Looks along the search list, and at last asks host function 68, whose answer is the result.
TESK_API int YkPathFind(char* name, int size);

/// Looks for a module's data file, with `folder` (may be null) such as "text": in .\local and .\folder, where
/// `mode` 2 stops; in the root's languages\locale\folder; in the root's `folder`, which `mode` 0 takes on
/// trust; and in each entry of the search list and its `folder`. The path has at most 255 bytes.
TESK_API int YkPathFindIn(char* name, int size, const char* folder, int mode);

/// Set it to make the next `YkPathFindPDM` answer 0 at once, which also clears it.
TESK_API int YgPathFindPDMSkip;

/// Asks the host's data management (function 69, while variable 4 is 1) for `name` in `version` (may be
/// null), and passes the last two arguments on. @return 1 with the path and the version found; else 0.
TESK_API int YkPathFindPDM(char* name, int size, char* version, int versionSize, int latestRevision,
                           int option);

// Folders of the product

/// The directory of the executable, as `YkPathInit` found it. @return 0; 1 when it was cut.
TESK_API int YkPathInstallGet(char* out, int size);

/// 1 when the language of that locale is installed, which is to have "languages\LOCALE\text" under the root.
TESK_API int YkPathLangExist(const char* locale);

/// The product's folder among the user's documents, or ".\archive" when the registry names none.
/// @return 0; 1 when it does not fit.
TESK_API int YkPathUserFiles(char* out, int size);

/// Looks for folder\name below the current directory and then below the root.
/// @return 1 with its absolute path in `out`; 0 with the path below the root, cut to `size`.
TESK_API int YkFileFind(const char* folder, const char* name, char* out, int size);

// Paths as text

/// The length of the longest path that the library stores: 255.
TESK_API int YkPathLen();

/// Turns `path`. @return null.
TESK_API char* YkPathCheck(char* path);

/// Ends a path that is not empty with a backslash, for which it needs room.
TESK_API void YkPathAddDelim(char* path);

/// Appends a backslash, unless `directory` ends with one, and `name`.
/// @return 0; 1, with `directory` unchanged, beyond 1023 bytes or when `YkPathErr` objects.
TESK_API int YkPathCompose(char* directory, int size, const char* name, int report);

/// 0 when `path` fits `size`; else 1, with Tools alert 55 logged when `report` is non-zero.
TESK_API int YkPathErr(const char* path, int size, int report);

/// What follows the last backslash. @return 0; 1 with `out` empty when that is nothing or does not fit
/// (Tools alert 56 when it is longer than `size`), and for the paths "." and "..".
TESK_API int YkPathName(const char* path, int size, char* out);

/// What stands before the last backslash, or ".\" without one; empty unless it fits with a byte to spare.
TESK_API void YkPathDir(const char* path, char* out, int size);

/// Splits as `_splitpath` does. Each buffer may be null; `drive` holds 3 bytes, and the others up to 256.
TESK_API void YkPathSplit(const char* path, char* drive, char* directory, char* name, char* extension);

/// Copies `path` with backslashes, a first component "~" replaced with $HOME and "~user" with $USERPROFILE,
/// and each "$NAME" that ends a component with that environment variable. An empty path gives ".".
/// @return `out`; null when a variable is not set, and then stays as written, or when the text was cut.
TESK_API char* YkPathExpand(const char* path, char* out, int size);

/// The absolute form of the expanded `path`, with long names. A variable that is not set stays, and is
/// logged (Tools alert 44) when `report` is non-zero.
/// @return 0; 1 when the result exceeds 255 bytes or `size`, and `out` must then not be used as the path.
TESK_API int YkPathReal(int report, const char* path, char* out, int size);

/// `YkPathReal` in place, always reporting, for up to 511 bytes.
TESK_API int YkPathReal2(char* path, int size);

/// Turns `path`. @return 1 when it names a directory, else 0.
TESK_API int YkPathIsDir(char* path);
