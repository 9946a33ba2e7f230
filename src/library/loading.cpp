// What happens when the library is loaded and unloaded. Everything else waits for the host's calls.
#include "tesk/tools/profiler.h"
#include "tesk/tools/symbols.h"
#include "tools/diagnostics/memory_tracer.h"
#include "tools/load_time.h"

namespace {

/// Makes the process-wide tables in this order, and takes them down in the reverse one.
struct LibraryLifetime {
    LibraryLifetime()
    {
        tesk::makeLoggedLabels();
        tesk::makeSymbolRegistry();
        YkSymLogFcn("YkFunctionProfilerOn", reinterpret_cast<void*>(YkFunctionProfilerOn));
        YkSymLogFcn("YkFunctionProfilerOff", reinterpret_cast<void*>(YkFunctionProfilerOff));
        tesk::makeProfilerTables();
        tesk::makeErrorLog();
    }

    // The leak report comes first, while the tables still hold their blocks. It uses nothing that the static
    // objects of other files own, since those may be gone by now: no settings, messages or search paths.
    ~LibraryLifetime()
    {
        tesk::YkMemLeakAtExit();
        tesk::endErrorLog();
        tesk::endProfilerTables();
        tesk::endSymbolRegistry();
        tesk::endLoggedLabels();
    }
} lifetime;

} // namespace
