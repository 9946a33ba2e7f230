// Starting programs and finding running ones. Commands run exactly as they are passed, so composing them
// safely is the caller's task. On Linux the command interpreter is /bin/sh, and no window is managed.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// Starts the program `name` from a "bin" folder of the search paths, without waiting. After `result` come
/// its arguments and a null pointer; more than 30 are dropped. `*result` receives the runtime's answer.
/// @return 0; 1 when it is not found (Tools alert 41), not accessible (35) or cannot be started (36).
TESK_API int YkExec(const char* name, std::intptr_t* result, ...);

/// Runs `command` through the interpreter and waits for it. When it fails, the first 511 bytes of its error
/// output go to the host's error stack through `EsLogGeneral`, not through the log, so `YkErrCnt` stays 0.
/// With bit 1 or 2 of `mode`, its standard output goes to the file "nulls" in the folder TEMP, or in the
/// current directory without it. No other thread may write to standard error meanwhile.
/// @return 0 for exit code 0; else 1, also when standard error cannot be redirected (Tools alert 19).
TESK_API int YkSysCmd(const char* command, int mode);

/// Runs `command` through the interpreter COMSPEC, or else the system's, in a console that is not shown.
/// Waits for its end when `wait` is non-zero, else for 10 ms. @return its exit code, 0 while it still runs;
/// the system's error number when it cannot be started; 1 for any other failure.
TESK_API int YkSysCmdHddn(const char* command, int wait);

/// Starts `app` with `commandLine`, either of which may be null, in a window that `raise` makes topmost.
/// Waits and returns as `YkSysCmdHddn` does.
TESK_API int YkRunApp(const char* app, char* commandLine, int wait, int raise);

/// Starts the program at `path` without waiting; its window is activated when `show` is non-zero.
/// @return 1 when it was started; else 0, also for a path with a double quote or of more than 2045 bytes.
TESK_API int YkRunApp2(const char* path, int show);

/// Stores the ids of the processes whose program's file name, or its full path when `name` holds a
/// backslash, begins with `name` in any case. `ids` must have room for them all. @return 0; 1 on failure.
TESK_API int YkProcessFind(const char* name, int* count, unsigned* ids);
