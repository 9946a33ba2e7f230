// Text values of the system's registry. The Linux build keeps them in the process, starting with none.
// Nothing here is logged.
#pragma once

#include "tesk/export.h"

/// `YkRegistryGet` takes any other number for the current user's; `YkRegistrySet` takes any number above 0
/// for the local machine's.
enum YsRegistryHive : int { kHiveCurrentUser = 0, kHiveLocalMachine = 1 };

/// Reads a value of a `YsRegistryHive` into 260 bytes.
/// @return 0; 1, with `out` empty, when the key or the value cannot be read or the value does not fit.
TESK_API int YkRegistryGet(int hive, const char* key, const char* value, char* out);

/// Writes a value of the local-machine hive when `hive` is above 0, else of the current user's, creating
/// the key if need be. A null `key` or `text` does nothing. @return 0, or the system's error number.
TESK_API int YkRegistrySet(int hive, const char* key, const char* value, const char* text);

/// The program-files folder; "C:\Program Files" when the registry names none. @return 0; 1 when it is cut.
TESK_API int YkProgramFileDir(char* out, int size);

/// Searches the current user's whole hive for the outgoing server of a mail program, passing over the keys
/// that cannot be opened.
/// @return 0; 1 when there is none of at least two characters.
TESK_API int YkFindSmtpServer(char* out, int size);

/// Searches likewise for the sender's details, in which each comma and blank becomes an underscore.
/// @return 0 when at least one was found, the others being empty; 1 otherwise, or for a null buffer.
TESK_API int YkFindSmtpUserInfo(char* address, int addressSize, char* name, int nameSize, char* organisation,
                                int organisationSize);
