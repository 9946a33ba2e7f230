// Counts the calls of instrumented functions and sums their times. For one thread.
//
//     static unsigned id = 0;
//     YkFunctionProfilerBeg(&id, __func__);
//     ...
//     YkFunctionProfilerEnd();
#pragma once

#include "tesk/export.h"

/// The host's display for the profiler's report. Its result is not used.
TESK_API int (*YgDspMessage)(const char* text);

/// Forgets earlier results and starts profiling, unless it is on. Also in the symbol registry, by this name.
TESK_API void YkFunctionProfilerOn();

/// Stops profiling, if it is on, and passes one text for each function to `YgDspMessage`, in the order of
/// their first calls. Also in the symbol registry, by this name.
TESK_API void YkFunctionProfilerOff();

/// Marks the start of a call. `*idSlot` is a variable of that function's own, 0 at first; it and `name` must
/// live until profiling is next switched on. A call for which memory runs out is not counted.
TESK_API void YkFunctionProfilerBeg(unsigned* idSlot, const char* name);

/// Marks the end of the innermost call that has begun, if there is one.
TESK_API void YkFunctionProfilerEnd();
