// The session journal: a text file that the host writes line by line, from one thread.
// A file's first line in this process replaces what it held; later ones are appended, also after another
// file has been the journal in between. The file is closed after each line.
#pragma once

#include "tesk/export.h"

/// Makes `path` the journal. A blank one ends the journal, unless host function 41 wants it kept.
/// @return 0; 1, with the journal unchanged, for a path of 256 bytes or more (Tools alert 55) or in a
/// folder that does not exist (Tools alert 65).
TESK_API int YkJnlPathSet(const char* path);

/// Writes `text` and "\r\n" in the runtime's text mode; nothing for null or without a journal.
/// @return 0; 1 when the file cannot be opened, written or closed.
TESK_API int YkJnlPrint(const char* text);

/// Ends the journal and forgets which files have been started. @return 0.
TESK_API int YkJnlExit();
