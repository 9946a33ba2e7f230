/*
 * Records live heap blocks with the call stacks that made them and reports those that remain.
 * `MyAllocHook` feeds the tables through `withTables`, which takes the lock and passes over nested
 * calls. `YkMemTracerCreate` makes the tables, `YkMemTracerEnd` can turn addresses into symbols
 * ahead of the report, and `YkMemTracerDestroy` reports and deletes. `YkMemLeakAtExit` does the
 * same as the last, but only if `YkMemTracerBegin` has not disarmed it since the creation.
 */
#include "tools/diagnostics/memory_tracer.h"

#include "platform/symbols.h"
#include "tesk/tools/memory.h"
#include "tesk/tools/memory_tracer.h"
#include "tools/diagnostics/leak_tables.h"
#include "tools/result.h"

#include <atomic>
#include <mutex>
#include <utility>

using namespace tesk;
using namespace YK::MemLeak;

namespace {

/// It owns nothing that a destructor would free, since the heap calls the hook to the very end.
struct Tracer {
    std::atomic<Tables*> tables = nullptr; ///< null while nothing is traced
    // It is recursive because an allocation made under the lock enters `withTables` again on the
    // same thread, where a plain mutex would deadlock.
    std::recursive_mutex mutex;            ///< guards the tables, the symbol library and the next two
    bool isBusy = false;
    int lastRequest = -1;
    bool isArmed = false;
} tracer;

/// Runs `operation` on the tables, when there are any. The heap reports what the operation itself allocates
/// and frees, which brings this thread here again; those calls are passed over.
template <typename Operation>
void withTables(Operation operation)
{
    if (!tracer.tables) return;
    const std::lock_guard lock(tracer.mutex);
    // The pointer is read again under the lock, since another thread may have ended the tracing
    // after the first test.
    Tables* const tables = tracer.tables;
    if (!tables || std::exchange(tracer.isBusy, true)) return;

    unlessOutOfMemory(false, [&] {
        operation(*tables);
        return true;
    });
    tracer.isBusy = false;
}

void YkMemLeakErase(Tables& tables, int request)
{
    const auto found = tables.allocations.find(request);
    if (found == tables.allocations.end()) return;

    auto& [stack, users] = *found->second.stack;
    // `stack` refers to the key inside the entry, and `found` leads to it, so the stack is dealt
    // with before the allocation is erased.
    if (--users == 0) tables.stacks.erase(tables.stacks.find(stack));
    tables.allocations.erase(found);
}

void AllocHashInsert(Tables& tables, int request, std::size_t size, const char* macro, const void* caller)
{
    tracer.lastRequest = request;
    // A request number that comes again replaces its old record; `emplace` alone would keep the
    // old one.
    YkMemLeakErase(tables, request);

    // A new stack starts with 0 users and is counted once the allocation is stored. The map is
    // node-based, so the pointer to the entry survives a rehash.
    StackRec& stack = *tables.stacks.try_emplace(YkStackCapture(caller), 0).first;
    tables.allocations.emplace(
        request, AllocRec{static_cast<unsigned>(request), size, FixedText<32>(orEmpty(macro)), &stack});
    ++stack.second;
}

void YkMemLeakResolveStack(Tables& tables, const CallStack& stack)
{
    for (const std::uint64_t address : stack.frames())
        if (tables.symbols.count(address) == 0)
            tables.symbols[address] = resized<SymbolRec>(YkDbgSymFromAddr(address));
}

void YkMemLeakResolveAll(Tables& tables)
{
    if (tables.isResolved) return;
    for (const auto& [request, allocation] : tables.allocations)
        if (request != 0) YkMemLeakResolveStack(tables, allocation.stack->first);
    tables.isResolved = true;
    YkDbgSymUnload();
}

bool YkMemLeakInit()
{
    const std::lock_guard lock(tracer.mutex);
    if (!tracer.tables) tracer.tables = new Tables;
    return true;
}

void YkMemLeakTerm(Tables& tables)
{
    // The pointer is cleared first, so that the frees caused by `delete` find no tables to change.
    tracer.tables = nullptr;
    delete &tables;
    YkDbgSymUnload();
}

} // namespace

int YK::MemLeak::MyAllocHook(HeapEvent event, int request, std::size_t size, const char* macro)
{
    // The address is taken here and not in the lambda, whose return address would lie inside the
    // tracer.
    const void* const caller = TESK_RETURN_ADDRESS();
    withTables([&](Tables& tables) {
        if (event == HeapEvent::Free)
            YkMemLeakErase(tables, request);
        else
            AllocHashInsert(tables, request, size, macro, caller);
    });
    return 1;
}

int YkMemTracerCreate()
{
    tracer.isArmed = true;
    return resultOf(unlessOutOfMemory(false, YkMemLeakInit));
}

void YkMemTracerBegin()
{
    tracer.isArmed = false;
}

void YkMemTracerEnd()
{
    if (YgMemLeak) withTables(YkMemLeakResolveAll);
}

std::size_t YkMemTracerReport()
{
    std::size_t leaked = 0;
    withTables([&](const Tables& tables) { leaked = YkMemLeakReport(tables); });
    return leaked;
}

void YkMemTracerDestroy()
{
    YkMemTracerReport();
    withTables(YkMemLeakTerm);
}

void YkMemTracerLastMallocFailed()
{
    withTables([](Tables& tables) { YkMemLeakErase(tables, tracer.lastRequest); });
}

void tesk::YkMemLeakAtExit()
{
    if (std::exchange(tracer.isArmed, false)) YkMemTracerDestroy();
}
