// The error log: the library's one channel for failures.
//
// A failure is logged where it is found, as an alert: a number in a module's alert file, which gives its
// level (0, the gravest, to 2) and its text in the user's language. The log counts it, drops it when the
// same alert came already in the same second of the clock, keeps a record, and forwards the text to the
// host's error stack. Any thread may log. A repeat is dropped whatever its arguments, and `YkErrDisplay`
// does not end the second: two files that fail to open in the same second give one record, naming the first.
// A host that has to report each of them looks at each result.
//
// In every logging function, `source` (may be null; its last 254 bytes are kept) and `callerValue` are only
// stored, and a text is cut at 512 bytes. The result is 0 when the entry was logged or dropped or logging is
// off, and 1 when the alert cannot be read, the text cannot be formatted or memory runs out.
#pragma once

#include "tesk/export.h"

#include <cstdarg>
#include <cstdint>

/// The disable count: nothing is logged while it is non-zero.
TESK_API int YerrLogInactive;

/// Set to 1 by every attempt to log, also while logging is off. Only the host clears it.
TESK_API int YgErrOccurred;

/// Set to 1 when `YkErrDisplay` passes a record of level 0 or below.
TESK_API int YgActiveErrOccurred;

/// Logs alert `number` of alert file `file`. A text that needs arguments is logged as it stands.
TESK_API int YkErrLogNum(int file, int number, const char* source, std::uint32_t callerValue);

/// Both log an alert whose text is a printf format for the arguments. One with "%n", or with a width or a
/// precision above 9999 (also one that an argument gives, "%*d") or a width below -9999, is logged as it
/// stands.
TESK_API int YkErrLogFmt(int file, int number, const char* source, std::uint32_t callerValue, ...);
TESK_API int YkErrLogArgs(int file, int number, const char* source, std::uint32_t callerValue,
                          va_list arguments);

/// Both log a Tools alert with one argument. A text that asks for something else is logged as it stands.
TESK_API int YkErrInt(int number, int value);
TESK_API int YkErrStr(int number, const char* value);

/// `YkErrLogNum`, but only when more than `seconds` have passed since `*last`, which then becomes now.
TESK_API void YkErrLogNumTime(int file, int number, int seconds, std::uint32_t* last);

/// Logs a formatted text that belongs to no alert file, under module 0. As in `YkErrLogVarArg`, a format that
/// is not well formed is logged as it stands. A user's text is never the format: one such as "50% off" or
/// "100% sure" is well formed, and reads arguments that were never passed. Pass it as `"%s", text`.
TESK_API int YkErrLogMsg(int number, int level, const char* source, std::uint32_t callerValue,
                         const char* format, ...);

/// Logs `prefix` (may be null), a blank and the runtime's text for `errno`, as number 1 of module 0 with
/// level 0. An `errno` that has no text fails.
TESK_API int YkErrLogSys(const char* prefix, const char* source, std::uint32_t callerValue);

/// Logs a formatted alert, ": " and the runtime's text for `errno`, under module 0.
TESK_API int YkErrLogSysFmt(int file, int number, const char* source, std::uint32_t callerValue, ...);

/// What all logging ends in. With `file` >= 0 the record is deferred: before it is displayed or counted by
/// level, its text and level are read again from that alert file. With `file` < 0 the text is final and
/// the record's module is `~file`. An empty formatted text logs nothing. A format that is not well formed,
/// such as "100%" or "%y", is logged as it stands; one that writes through an argument ("%n") or picks one
/// by its position ("%1$d") fails and logs nothing. A width or a precision above 9999 ("%10000d",
/// "%.10000f"), also one that an argument gives ("%*d"), and a width below -9999 are not well formed: a
/// record keeps 512 bytes. As with `YkErrLogMsg`, pass a user's text as `"%s", text`.
TESK_API int YkErrLogVarArg(int file, int number, int level, const char* source, std::uint32_t callerValue,
                            const char* format, va_list arguments);
TESK_API int YkErrLogVa(int file, int number, int level, const char* source, std::uint32_t callerValue,
                        const char* format, ...);

/// Empties the list and has the host show its error stack.
/// @return 0; 1, with the list kept, when a deferred record's file cannot be opened.
TESK_API int YkErrDisplay();

/// Empties the list. @return 0.
TESK_API int YkErrClear();

/// Removes the oldest record, despite its name. @return 0; 1 when there is none.
TESK_API int YkErrDelLast();

/// The number of records.
TESK_API int YkErrCnt();

/// The number of records that have a text and at most this `level`; 0 when a deferred one cannot be read.
TESK_API int YkErrCntLevel(int level);

/// Describes record `index`, the oldest being 0. @return 0; 1, with `*number` and `*level` 0, when there is
/// none.
TESK_API int YkErrInq(int index, int* module, int* number, int* level);

/// 1 when the list holds that alert, else 0.
TESK_API int YkErrIsLogged(int module, int number);

/// Reads how many entries of level 0, level 1 and other levels came, repeats included.
/// A null pointer resets that counter instead.
TESK_API void YkErrStatus(int* level0, int* level1, int* otherLevels);

/// Switch logging off and on again; the calls nest. @return 0.
TESK_API int YkErrDisable();
TESK_API int YkErrEnable();

/// While `frozen` is non-zero, `YkErrDisable` and `YkErrEnable` do nothing. @return 0.
TESK_API int YkErrDisableOverride(int frozen);

/// Non-zero switches logging on whatever the disable count; 0 brings the count back. The calls do not nest.
TESK_API void YkErrTempEnable(int on);

/// 1 while logging is off, else 0.
TESK_API int YkErrIsDisabled();

using YkErrDisplayFunction = int (*)(void* context, int level, const char* text);

/// Store a display function, or the default one that prints. The log itself never calls it. @return 0.
TESK_API int YkErrSetDspFun(YkErrDisplayFunction display);
TESK_API int YkErrDefDspFun();

/// The host's answer to `EsCheck(level, 6)`.
TESK_API int YkErrCheck(int level);
