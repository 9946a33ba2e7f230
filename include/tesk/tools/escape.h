// Interrupting a long computation, and the last words before a crash.
//
// The library never reads the keyboard: the host calls `YkEscHandler`, from any thread. A computation is
// bracketed by `YkEscStart` and `YkEscEnd`, counts its steps in `YgEscNumChk`, and calls `YkEscCheck` when
// they pass `YgEscMaxChk`. It fails when that hook answers non-zero, or when `YgEscapeFlag` is set while
// `YgEscapeDisable` is 0. Callbacks are added and removed by one thread.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// Non-zero once an escape has been requested. The library reads and writes it atomically.
TESK_API int YgEscapeFlag;

/// The steps since the last check, and the number that they must pass for the next.
TESK_API int YgEscNumChk;
TESK_API int YgEscMaxChk;

/// While it is non-zero, only the check hook can stop a computation. The default hook does not look at it.
TESK_API int YgEscapeDisable;

/// The setting "Yk.EscapeCount", from 1 to 1000; 500 without it. Only the host uses it.
TESK_API int YgEscapeCnt;

/// The hooks. `YkToolsGlobal` sets them to the three defaults below, and the host may then replace them.
TESK_API int (*YkEscStart)(int interval);
TESK_API int (*YkEscCheck)();
TESK_API void (*YkEscEnd)();

/// Makes `interval` the limit, and clears the count and the flag. @return 0.
TESK_API int YkEscFnStart(int interval);

/// Clears the count. @return 1 when the flag is set, else 0.
TESK_API int YkEscFnCheck();

/// Clears the flag, and puts the limit out of reach.
TESK_API void YkEscFnEnd();

/// Requests an escape: unless the flag is set already, sets it and calls the escape callbacks. @return 0.
TESK_API int YkEscHandler();

/// Clears the flag. @return 0.
TESK_API int YkEscReset();

using YkCallback = void (*)();

/// Puts `callback` into the first free one of 4 slots, which are called in order.
/// @return 0; 1 when none is free (Tools alert 29).
TESK_API int YkEscAddCall(YkCallback callback);

/// Frees the first slot that holds `callback`, if any. @return 0.
TESK_API int YkEscDelCall(YkCallback callback);

/// Both free all slots. @return 0.
TESK_API int YkEscDelAllCalls();
TESK_API int YkEscInit();

// Kept for the host's own escape handling. All start as 0, and `YkToolsGlobal` clears the first again.

TESK_API std::intptr_t YkEscCnt;
TESK_API void (*YkEscaperPush)();
TESK_API void (*YkEscaperPop)();
TESK_API int YgSkipPushEscaper;
TESK_API int YgEchoEscaped;
TESK_API int YgInLowLevelEscape;
TESK_API std::int64_t YgEscapeErrorTime;

/// Catches SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV and SIGTERM, each once. The handler prints Tools message
/// 1, calls the signal callbacks, and hands over to the system's crash handling: on Windows by raising an
/// access violation for SIGSEGV and a breakpoint for the others, on Linux by the signal's default action.
/// When the environment has "YK_SIG_DISABLE", this only prints Tools message 0. @return 0.
TESK_API int YkSigInit();

/// As the three for escape callbacks, with 32 slots and Tools alert 30.
TESK_API int YkSigAddCall(YkCallback callback);
TESK_API int YkSigDelCall(YkCallback callback);
TESK_API int YkSigDelAllCalls();
