// Copying for the library's own use. Paths are taken as they stand: "~" and "$" mean nothing here.
#pragma once

#include "platform/file_system.h"

namespace tesk {

/// `YkFileCpy` on paths that need no expansion.
int copyFile(const char* source, const char* target);

/// Gives `target` the content, time and attributes of `source` in one move, even when it is write-protected,
/// and leaves it writable. Logs nothing. @return whether it has them.
bool overwriteFile(const char* source, const char* target);

/// Copies all that is below `source`, hidden files and empty directories too, into `target`, which is made
/// when its parent exists. With `Existing::Replace` each file is copied by `overwriteFile`.
/// Goes on after a failure, and logs nothing. @return whether there was none.
bool copyTree(const char* source, const char* target, platform::Existing existing);

} // namespace tesk
