// Settings: named texts from the user's settings files (see docs/file-formats.md), and typed readers.
//
// The main table holds the settings, the language table the defaults of the chosen language. A key has at
// most 63 bytes and may stand several times; the first one counts. For one thread at a time.
#pragma once

#include "tesk/export.h"

/// The names of the two settings files: "_config", and one that the host fills in, of at most 15 characters.
/// Fill it in before `YkPathInit`, which copies the installation's "User" tree into the user's folder at
/// every start unless that folder holds this file.
TESK_API char YgLangCfgName[16];
TESK_API char YgConfigName[16];

/// "R5". A key that is added with this prefix is stored with "Yk" in its place.
TESK_API char YgNQExt[4];

/// Empties both tables and loads the two settings files. @return 0; 1 as soon as `YkAcmLoadFile` fails.
/// Called before `YkToolsInit`, as it must be, it has no texts to say why it fails (of a file that is damaged
/// or cannot be opened it prints only "Invalid error file id (-1)."), so the host tells the user.
TESK_API int YkAcmLoad();

/// Appends the settings of the file that `YkPathFind` finds to the main table. "Yk.uiLang" among them
/// chooses the language. Lines without "=" are passed over, and a byte-order mark belongs to the first key.
/// @return 0, also without such a file; 1 when the main table is still empty after it;
/// 1, with both tables emptied, when it cannot be read or memory runs out. A file that is not text is
/// renamed to end in ".bak", so that the next start goes on without it.
TESK_API int YkAcmLoadFile(const char* name);

/// Applies one line "key = value", which it changes, to the main table, finding the key in any case.
/// It passes over a blank key or value, "Yk.Session", and a "Yk.PaperSizes" that mentions "YKGL".
/// @return 0; 1 when memory runs out.
TESK_API int YkAcmMerge(char* line);

/// Gives exactly that key a new value, or adds the setting as a line of a file would.
/// @return 0; 1 for null, while there is no main table, or when memory runs out.
TESK_API int YkAcmMod(const char* key, const char* value);

/// Stores `value` into an existing setting; 1 and 0 as "yes" and "no" when it holds a switch.
/// @return 0; 1 when there is none or memory runs out.
TESK_API int YkAcmInt(const char* key, int value);

/// Empties both tables. @return 0.
TESK_API int YkAcmFree();

/// Reads "_config.lang" from the chosen language's folder: into the language table for `mode` 0, else over
/// the main settings. Does nothing once the language table has entries. @return 0, whatever happens.
TESK_API int YkLaDefaultRead(int mode);

// The readers take the key exactly as given, and never log.

/// 1 for "yes", else the number with which the value starts. @return 0; 1, with `*out` 0, without the key.
TESK_API int YkConfigInt(const char* key, int* out);

/// What `YkConfigInt` stores.
TESK_API int YkConfigNum(const char* key);

/// The value as `atof` reads it. @return 0; 1, with `*out` 0, without the key.
TESK_API int YkConfigVal(const char* key, double* out);

/// The value, cut byte-wise to fit. @return 0; 1, with `out` empty, without the key.
TESK_API int YkConfigString(const char* key, int size, char* out);

// The next ones disregard all blanks in the value.

/// 1 when the value starts with a Y, or with an N, in either case; else 0.
TESK_API int YkConfigYes(const char* key);
TESK_API int YkConfigNo(const char* key);

/// Stores 1 for Y and 0 for N. @return 0; 1, with `*out` 0, for any other value or without the key.
TESK_API int YkConfigYesOrNo(const char* key, int* out);

/// Which of up to 32 `options`, separated by commas, the value is in any case: from 1, or 0 for none.
TESK_API int YkConfigOpt(const char* key, const char* options);

/// Three numbers between commas, each brought into 0 to 255. @return 0; 1, with nothing stored, without them.
TESK_API int YkConfigRGB(const char* key, int* red, int* green, int* blue);

/// The index, from 0, of the colour's name among ignore, green, red, brown, goldenrod, med-blue,
/// dark-magenta, dark-grey, dark-blue, violet, light-green, light-blue, rose, light-magenta, light-grey,
/// white, black, yellow and med-grey; that of black, 16, when it is none of them or without the key.
TESK_API int YkConfigColor(const char* key);

/// `YkConfigColor`, but 255 for exactly "-FROM PART-".
TESK_API int YkConfigVuColor(const char* key);

/// The same readers on the language table. The two for colours answer -1 when there is no colour.
TESK_API int YkLaDefaultInt(const char* key, int* out);
TESK_API int YkLaDefaultVal(const char* key, double* out);
TESK_API int YkLaDefaultString(const char* key, int size, char* out);
TESK_API int YkLaDefaultYesOrNo(const char* key, int* out);
TESK_API int YkLaDefaultOpt(const char* key, const char* options);
TESK_API int YkLaDefaultRGB(const char* key, int* red, int* green, int* blue);
TESK_API int YkLaDefaultColor(const char* key);
TESK_API int YkLaDefaultVuColor(const char* key);

// Debug channels. The library only reads their settings; the host does the printing.

/// Reads the settings "Debug.CHANNEL", and the same with ".File", ".Group" and ".Level".
/// `output` becomes "stdout" or "stderr" when the file setting mentions one. Else it is the run of letters,
/// digits and . _ - + at its start, cut to `outputSize`, or "stderr" without one. A ">>" moves that start
/// behind it and sets `*append`; `YgDbgFopenMode` follows.
/// @return 1; 0, with the outputs empty or 0, when the channel is off.
TESK_API int YkGetDbgConfig(const char* channel, char* output, int outputSize, int* append, int* group,
                            int* level);

/// Whether the host's conditional checks are on.
TESK_API int YgCondDbg;

/// `YgCondDbg` becomes whether "Debug.ValidMac" is 1. @return 0; 1 when its own value had to stand in.
TESK_API int YkSetDbgCondCnfg();

/// `YgDbgDisplayLoc` becomes whether "Debug.DisplayLoc", or else its own value, is non-zero. @return 1.
TESK_API int YkSetDbgDspCnfg();
