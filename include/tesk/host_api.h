// What the library imports from the host's base library, Tesk_Base.dll or libTesk_Base.so.
#pragma once

#include "tesk/export.h"

#if defined(TESK_BASE_BUILD)
#define TESK_HOST_API extern "C" TESK_DLL_EXPORT
#else
#define TESK_HOST_API extern "C" TESK_DLL_IMPORT
#endif

/// A numbered host function, before it is cast to its real type.
using ApFunction = void (*)();

/// The host object, which the library only hands back.
TESK_HOST_API void* ApBase();

/// Host function `number`, or null when the host has none. The library asks anew for each use.
TESK_HOST_API ApFunction ApBaseGetFunction(void* host, int number);

/// The address of host variable `number`, or null when the host has none.
TESK_HOST_API int* ApBaseGetVariable(void* host, int number);

/// The host's version, used when it has no variable 1.
TESK_HOST_API int NsCadVer;

// The error stack. Levels are 4 (gravest), 3 and 1.

/// Non-zero when the host wants each logged error at once.
TESK_HOST_API int EsIsEnabled();

/// Non-zero while the user works in a form, to whose current field errors then belong.
TESK_HOST_API int EsControlHasForm();
TESK_HOST_API const char* EsControlGetForm();
TESK_HOST_API int EsControlGetField();

/// The operation to which errors belong when there is no form.
TESK_HOST_API const char* EsGeneralGetName();
TESK_HOST_API int EsGeneralGetLabel();

/// Adds an entry for a field of a form.
TESK_HOST_API void EsLogControl(const char* form, int field, int level, const char* format, ...);

/// Adds an entry for an operation.
TESK_HOST_API void EsLogGeneral(const char* name, int label, int level, const char* format, ...);

/// Adds an entry with a finished text. @return its handle, for `EsSetTimeout`.
TESK_HOST_API void* EsLog(int kind, const char* name, int level, const char* text);

/// Has an entry withdrawn after `milliseconds`.
TESK_HOST_API int EsSetTimeout(void* entry, int milliseconds);

/// Bracket entries that belong together: kind 0 with a form or null, kind 4 with an operation's name.
TESK_HOST_API void EsEnter(int kind, const char* name);
TESK_HOST_API void EsLeave();

/// Writes a line of kind 0 (self-test), 6 (expression), 8 (information) or 9 (failed system call).
/// `flag` is null, or a byte that belongs to the calling place and that the host may use.
TESK_HOST_API void EsPut(int kind, char* flag, int severity, const char* format, ...);

/// Shows the collected entries to the user.
TESK_HOST_API void EsReport();

/// Non-zero when the stack holds entries of the given `level` and `kind`.
TESK_HOST_API int EsCheck(int level, int kind);
