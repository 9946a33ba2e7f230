// What happens when the library is loaded and unloaded. Everything else waits for the host's calls.
#include "tesk/tools/profiler.h"
#include "tesk/tools/symbols.h"
#include "tools/diagnostics/memory_tracer.h"

namespace {

struct LibraryLifetime {
    LibraryLifetime()
    {
        YkSymLogFcn("YkFunctionProfilerOn", reinterpret_cast<void*>(YkFunctionProfilerOn));
        YkSymLogFcn("YkFunctionProfilerOff", reinterpret_cast<void*>(YkFunctionProfilerOff));
    }

    ~LibraryLifetime() { tesk::YkMemLeakAtExit(); }
} lifetime;

} // namespace
