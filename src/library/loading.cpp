// What happens when the library is loaded and unloaded. Everything else waits for the host's calls.
#include "tesk/tools/error_log.h"
#include "tesk/tools/profiler.h"
#include "tesk/tools/symbols.h"
#include "tools/diagnostics/memory_tracer.h"

namespace {

struct LibraryLifetime {
    LibraryLifetime()
    {
        // The log has to work when memory has run out, and the first use of its mutex may allocate.
        YkErrClear();

        YkSymLogFcn("YkFunctionProfilerOn", reinterpret_cast<void*>(YkFunctionProfilerOn));
        YkSymLogFcn("YkFunctionProfilerOff", reinterpret_cast<void*>(YkFunctionProfilerOff));
    }

    // The static objects of other files may be gone by now, so the report uses none that has a destructor:
    // no settings, messages, search paths or log.
    ~LibraryLifetime() { tesk::YkMemLeakAtExit(); }
} lifetime;

} // namespace
