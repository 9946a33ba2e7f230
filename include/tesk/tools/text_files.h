// The modules' alert and message files, which hold every text that a user sees. docs/file-formats.md
// describes both. A file's name is looked up with `YkPathFindIn` in the "text" folders.
//
// Files are loaded by one thread at start-up; any thread may then read them. What goes wrong with a file
// itself is printed on standard output, since the log depends on these files.
#pragma once

#include "tesk/export.h"

/// Registers an alert file, of which there can be 128. It is searched anew for each alert, in the language
/// of that moment. A file that is registered already keeps its id.
/// @return 0; 1 when the name is null or above 255 bytes, the file is not found, or there is no room.
TESK_API int YkErrLoadFile(const char* name, int* id);

/// Reads the level and the text of an alert, cut to `size`. @return 0; 1, with nothing written, without one.
TESK_API int YkErrGet(int file, int number, int* level, char* buffer, int size);

/// Reads the text of an alert, which is empty without one. @return `buffer`.
TESK_API char* YkErr(int file, int number, char* buffer, int size);

/// Reads a message file, of which there can be 130, in the current language. Each call takes a new id.
/// @return 1 when the file is not found or there is no room; else 0, also when it cannot be read or holds
/// no message, and `*id` then stays as it is.
TESK_API int YkMsgLoadFile(const char* name, int* id);

/// Message `index` of message file `id`; one blank when there is none. It lasts until `YkMsgFree`.
TESK_API const char* YkMsg(int id, int index);

/// `YkMsg` for the first file that was loaded under exactly that name; null when there is no such file.
TESK_API const char* YkMsgFile(const char* name, int index);

/// Frees the message files of all modules. @return 0.
TESK_API int YkMsgFree();

/// Set by the host once it can show messages in a window. `YkToolsGlobal` clears it.
TESK_API int YgMsgGuiIsUp;

/// Shows `text` through host function 105, or prints it as a line while `YgMsgGuiIsUp` is 0.
/// @return 0; 1 when the host's function fails.
TESK_API int YkMessage(const char* text);

/// Asks the user Tools message 219 + `question`, its at-signs as line breaks, through host function 105.
/// @return 0 for an answer of 1 or more, and at once while `YgMsgGuiIsUp` is 0; else 1.
TESK_API int YkMessage2(int question);
