// The registry of symbols: functions, variables, numbers and self-tests under case-sensitive names.
//
// Addresses, integers, doubles and self-tests each have their own table, in which registering a name again
// replaces its entry. `YkToolsExit` empties all but the self-tests. No exception gets out, whether from a
// hook or from running out of memory: the call then finds or stores nothing, and one that would log Tools
// alert 66 for an unknown name logs alert 67. For one thread at a time.
#pragma once

#include "tesk/export.h"

/// Registers the address of a variable or a function; a null one counts as not registered.
/// The last argument is not used.
TESK_API void YkSymLog(const char* name, void* address, double unused);

/// `YkSymLog` for a function, which is then safe from `YkSymSetInt` and `YkSymSetDbl`.
TESK_API void YkSymLogFcn(const char* name, void* function);

/// Forgets the address registered under `name`, whether of a variable or a function; an unknown name
/// changes nothing.
TESK_API void YkSymLogOff(const char* name);

/// The registered address, or null. The first logs Tools alert 66 then.
TESK_API void* YkSymGetFcn(const char* name);
TESK_API void* YkSymGetFcnNoErr(const char* name);

/// Stores the registered address, or null. The first call and every eleventh after it also run
/// `YkCheckMemory`. @return 0.
TESK_API int YkSymGet(const char* name, void** out);

/// Register a number, with `value` also as its default.
TESK_API void YkSymLogInt(const char* name, int value);
TESK_API void YkSymLogDbl(const char* name, double value);

// A number is read from, or stored into, the first of these that knows its name: the hook of its type, the
// table of its type, and the variable at a registered address, which is taken to be of that type.

/// The number; 0, with Tools alert 66, when there is none.
TESK_API int YkSymGetInt(const char* name);
TESK_API double YkSymGetDbl(const char* name);

/// @return 1; 0, with `*out` 0 and nothing logged, when there is no such number.
TESK_API int YkSymTryGetInt(const char* name, int* out);
TESK_API int YkSymTryGetDbl(const char* name, double* out);

/// @return 1; 0, with Tools alert 66, when there is no such number.
TESK_API int YkSymSetInt(const char* name, int value);
TESK_API int YkSymSetDbl(const char* name, double value);

/// Gives every number of the two tables its default again. @return 0.
TESK_API int YkSymGlobalReset();

/// A hook answers non-zero when it has dealt with the name.
using YkSymIntGetter = int (*)(const char* name, int* out);
using YkSymDblGetter = int (*)(const char* name, double* out);
using YkSymIntSetter = int (*)(const char* name, int value);
using YkSymDblSetter = int (*)(const char* name, double value);

/// Set a hook; null removes it.
TESK_API void YkSymSetIntGetter(YkSymIntGetter hook);
TESK_API void YkSymSetDblGetter(YkSymDblGetter hook);
TESK_API void YkSymSetIntSetter(YkSymIntSetter hook);
TESK_API void YkSymSetDblSetter(YkSymDblSetter hook);

/// Answers non-zero when it has passed.
using YkSelfTest = int (*)();

/// Registers a self-test, in place of any other of that name.
TESK_API void YkSymLogTestFcn(const char* name, YkSelfTest test);

/// The registered self-test, or null.
TESK_API YkSelfTest YkSymGetTestFcn(const char* name);

/// Runs the self-tests, in no defined order, and writes "[Pass] name" or "[Fail] name" to the host's error
/// stack for each. A null test fails; one that throws ends the run.
TESK_API void YkSymExecAllTestFcns();
