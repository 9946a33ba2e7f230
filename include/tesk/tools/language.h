// The language of the user interface, which is chosen once in a process, before other threads use text.
//
// A language has a name ("German"), a tag that marks its lines in alert and message files ("[de]"), a locale
// that names its folder in the installation ("de_DE") and a suffix for file names ("_Deu"). All four are
// empty until a language has been chosen.
#pragma once

#include "tesk/export.h"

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
