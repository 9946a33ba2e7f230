// A host whose debug heap sees the library's own blocks as well as its own, and which leaves the leak report
// to the library's end. Each block is tagged with what the host was doing when the library asked for it.
// After `main`, the first block of each tag that the library frees prints "freed: " and the tag, so the
// order in which the library takes its tables down shows.
#include "support/import_patch.h"
#include "tesk/tools/error_log.h"
#include "tesk/tools/label.h"
#include "tesk/tools/memory_tracer.h"
#include "tesk/tools/profiler.h"
#include "tesk/tools/symbols.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using tesk::test::ImportPatch;
using YK::MemLeak::HeapEvent;
using YK::MemLeak::MyAllocHook;

constexpr const char* kTracerTag = "tracer";
constexpr const char* kWatchedTags[] = {kTracerTag, "error log", "profiler", "registry", "label set"};

struct Block {
    void* address;
    int request;
    const char* tag;
};

// Plain arrays, since the library frees blocks after every destructor of this program has run.
constexpr int kMostBlocks = 1 << 14;
Block blocks[kMostBlocks];
int blockCount = 0;
int requests = 0;
const char* currentTag = "host";
bool isInHook = false;
bool hasEnded = false;
const char* lastFreed = nullptr;

void say(const std::string& line)
{
#if defined(_WIN32)
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written,
              nullptr);
#else
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
#endif
}

/// Tells the tracer, unless it is the tracer that asks for or returns the block.
void tellTracer(HeapEvent event, int request, std::size_t size, const char* macro)
{
    if (isInHook) return;
    isInHook = true;
    MyAllocHook(event, request, size, macro);
    isInHook = false;
}

void noteAllocated(void* address, std::size_t size)
{
    if (!address || blockCount == kMostBlocks) return;
    const int request = ++requests;
    blocks[blockCount++] = {address, request, isInHook ? kTracerTag : currentTag};
    tellTracer(HeapEvent::Allocate, request, size, currentTag);
}

/// Prints the tag, when it is watched and its last block freed was of another tag.
void sayWhenNew(const char* tag)
{
    for (const char* watched : kWatchedTags)
        if (std::strcmp(tag, watched) == 0 && lastFreed != watched) {
            lastFreed = watched;
            say(std::string("freed: ") + watched + "\n");
        }
}

void noteFreed(void* address)
{
    for (int index = blockCount - 1; index >= 0; --index) {
        if (blocks[index].address != address) continue;
        const Block block = blocks[index];
        blocks[index] = blocks[--blockCount];
        // What the tracer frees while it forgets a block tells nothing of the order of the tables.
        if (hasEnded && !isInHook) sayWhenNew(block.tag);
        tellTracer(HeapEvent::Free, block.request, 0, nullptr);
        return;
    }
}

void* tracedMalloc(std::size_t size)
{
    void* const address = std::malloc(size);
    noteAllocated(address, size);
    return address;
}

void* tracedCalloc(std::size_t count, std::size_t size)
{
    void* const address = std::calloc(count, size);
    noteAllocated(address, count * size);
    return address;
}

/// This program's own `realloc` never fails, so the old block is taken for freed at once.
void* tracedRealloc(void* address, std::size_t size)
{
    if (address) noteFreed(address);
    void* const resized = std::realloc(address, size);
    noteAllocated(resized, size);
    return resized;
}

void tracedFree(void* address)
{
    noteFreed(address);
    std::free(address);
}

void* tracedNew(std::size_t size)
{
    void* const address = operator new(size);
    noteAllocated(address, size);
    return address;
}

void* tracedNewOrNull(std::size_t size, const std::nothrow_t& nothrow)
{
    void* const address = operator new(size, nothrow);
    noteAllocated(address, size);
    return address;
}

void tracedDelete(void* address)
{
    noteFreed(address);
    operator delete(address);
}

void tracedSizedDelete(void* address, std::size_t /*size*/)
{
    tracedDelete(address);
}

/// Kept for good, since the library frees blocks to its very end.
ImportPatch* diversions[8];

/// The DLL's own `new` and `delete` call `malloc` and `free`; on Linux the library imports them by name.
void traceTheLibrarysHeap()
{
    ImportPatch** next = diversions;
    *next++ = new ImportPatch("malloc", tracedMalloc);
    *next++ = new ImportPatch("calloc", tracedCalloc);
    *next++ = new ImportPatch("realloc", tracedRealloc);
    *next++ = new ImportPatch("free", tracedFree);
    *next++ = new ImportPatch("_Znwm", tracedNew);
    *next++ = new ImportPatch("_ZnwmRKSt9nothrow_t", tracedNewOrNull);
    *next++ = new ImportPatch("_ZdlPv", tracedDelete);
    *next++ = new ImportPatch("_ZdlPvm", tracedSizedDelete);
}

} // namespace

int main()
{
    traceTheLibrarysHeap();
    currentTag = kTracerTag;
    YkMemTracerCreate();

    currentTag = "label";
    std::uint32_t label[] = {5, 6, 0};
    std::uint32_t* logged = nullptr;
    YkLblDup(label, &logged);
    currentTag = "label set";
    YkLblLog(logged);

    currentTag = "registry";
    YkSymLogInt("traced", 1);

    currentTag = "profiler";
    YkFunctionProfilerOn();
    unsigned id = 0;
    YkFunctionProfilerBeg(&id, "step");
    YkFunctionProfilerEnd();

    currentTag = "error log";
    YkErrLogMsg(1, 0, "", 0, "a failure");

    currentTag = "host";
    hasEnded = true;
}
