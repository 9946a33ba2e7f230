// Finds leaks in a debug run. The host's debug heap tells `MyAllocHook` of every block; the tracer keeps the
// live ones with their call stacks, and reports them as XML:
//
//     <MEMREPORT date="12/31/24" time="23:59:59" >
//     <LEAK requestID="7" size="48" macro="NEW">
//     <STACKENTRY decl="load" decl_offset="+35" srcfile="model.cpp" line="12" line_offset="+5" />
//     </LEAK>
//     </MEMREPORT>
//
// The report's name is the executable's with ".mem.xml-leaks" after it; when that file cannot be made, the
// report goes to standard output. Names and lines come from the debug information found in the current
// folder, the executable's folder, and the folders in "_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH" and
// "SYSTEMROOT", in that order.
#pragma once

#include "tesk/export.h"

#include <cstddef>

/// Starts tracing, unless it has begun, and has a report written when the process ends: before the library
/// takes down its own tables, so that a heap which traces them sees their blocks in it. @return 0; 1 when
/// memory runs out.
TESK_API int YkMemTracerCreate();

/// Calls off the report at the end of the process.
TESK_API void YkMemTracerBegin();

/// When `YgMemLeak` is set, looks up the names and lines of all live blocks now, so that a later report can
/// name functions of modules unloaded since. From then on reports know only those, cut to 255 bytes.
TESK_API void YkMemTracerEnd();

/// Writes the report. @return the bytes leaked, an empty block counting as 1; 0 when nothing is traced.
TESK_API std::size_t YkMemTracerReport();

/// Writes the report and stops tracing.
TESK_API void YkMemTracerDestroy();

/// Forgets the block that the hook heard of last, because the heap could not supply it.
TESK_API void YkMemTracerLastMallocFailed();

namespace YK::MemLeak {

enum class HeapEvent { Allocate = 1, Free = 3 };

/// For the debug heap to call, on any thread but outside its own locks, before it allocates or frees a block;
/// a resize is one of each. `request` is the block's serial number, and blocks numbered 0 are not reported.
/// `size` and `macro`, a word on the block's origin that may be null and is cut to 31 bytes, matter only for
/// an allocation. What the tracer itself allocates is not traced. @return 1: the heap may go ahead.
TESK_CXX_API int MyAllocHook(HeapEvent event, int request, std::size_t size, const char* macro);

} // namespace YK::MemLeak
