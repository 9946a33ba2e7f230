// The language of the user interface, which is chosen once in a process, before other threads use text.
//
// A language has a name ("German"), a tag that marks its lines in alert and message files ("[de]"), a locale
// that names its folder in the installation ("de_DE") and a suffix for file names ("_Deu"). All four are
// empty until a language has been chosen.
#pragma once

#include "tesk/export.h"

/// Chooses the language that has exactly that locale. A double-byte language sets the runtime's locale and
/// code page to the user's defaults, and English on a Chinese system to that system's; the outcome is
/// printed.
/// @return 0; 1 when a language has been chosen already, or this one is unknown or not installed.
TESK_API int YkLangSet(const char* locale);

/// `YkLangSet` for the first of the arguments after the program's name that names an installed language: by
/// a '-' or a '/' and its tag without the brackets, in any case. @return 0; 1 when nothing was chosen.
TESK_API int YkLangFromCmd(int argc, char** argv);

/// Copy what they name of the current language, cut to the size. A null buffer is passed over.
TESK_API void YkLangGet(char* name, int nameSize, char* tag, int tagSize);
TESK_API void YkLangGetLocale(char* locale, int size);
TESK_API void YkLangString(char* suffix, int size);

/// 1 when the current language has that name, in any case; else 0. "Chinese" stands for
/// "Chinese-simplified", and "DoubleByte" for Chinese of either kind, Japanese, Korean and Thai.
TESK_API int YkLangVerify(const char* name);

/// 0 when `locale` is that of the current language, else 1. "zh_CN" and "zh_CHS" count as one.
TESK_API int YkLangIsChanged(const char* locale);

/// Called when Tools stops. There is nothing to release, and the language stays. @return 0.
TESK_API int YkLangFree();
