// What the interface borrows from Windows. The Linux build supplies its own of the same size and meaning.
#pragma once

#include "tesk/export.h"

/// A handle of the operating system: `HANDLE` on Windows.
using YkHandle = void*;

#if defined(_WIN32)

/// One UTF-16 code unit.
using YkWideChar = wchar_t;

#else

/// One UTF-16 code unit.
using YkWideChar = char16_t;

/// Makes `codePage` the multibyte code page of the process, as the Windows C runtime's function does.
/// @return 0; -1 when the system cannot convert that code page, and the current one then stays.
TESK_API int _setmbcp(int codePage);

#endif
