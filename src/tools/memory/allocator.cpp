/*
 * Wraps the C allocator with size checks, logged failures and a reserve that `YkMemInit` sets
 * aside. When `YkMemAlloc` or `YkMemResize` runs out of memory, the reserve is released and
 * `YgEmergency` is called, but the request itself is not tried again. The `NoEmer` variants only
 * return the failure, and leave both reserve and log alone.
 */
#include "tesk/tools/memory.h"

#include "tesk/tools/memory_tracer.h"
#include "tools/errors/report.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

using namespace tesk;

int (*YgEmergency)(int) = nullptr;
int YgMemLeak = 0;

namespace {

constexpr int kReserveSize = 8'000'000;

/// Never used, only released, so that a process out of memory can still save the user's work.
std::atomic<void*> reserve = nullptr;

int releaseReserve()
{
    // The exchange hands the block to one caller only, so it cannot be freed twice. Later calls
    // free null, which does nothing, but still call the hook.
    std::free(reserve.exchange(nullptr));
    return YgEmergency ? YgEmergency(0) : 0;
}

void declareEmergency()
{
    if (YgMemLeak) YkMemTracerLastMallocFailed();
    releaseReserve();
}

int failAllocation(int size)
{
    declareEmergency();
    logAlertEvenIfDisabled(ToolsAlert::CannotAllocate, size);
    logAlertEvenIfDisabled(ToolsAlert::OutOfMemory);
    return kFailure;
}

} // namespace

int YkMemInit()
{
    // Does nothing while the reserve is held; once it has been spent, another call sets up a new
    // one.
    if (reserve) return kOk;
    reserve = std::malloc(kReserveSize);
    if (reserve) return kOk;

    failAllocation(kReserveSize);
    return failWith(ToolsAlert::CannotAllocate, kReserveSize);
}

int YkMemExit()
{
    return releaseReserve();
}

int YkMemEmerFree()
{
    return releaseReserve();
}

int YkMemAlloc(int size, void** out)
{
    // A size below 1 is no shortage of memory, so the reserve is kept, and `*out` is not written.
    if (size < 1) return failWith(ToolsAlert::CannotAllocate, size);
    *out = std::malloc(size);
    return *out ? kOk : failAllocation(size);
}

int YkMemAllocZero(int size, void** out)
{
    if (YkMemAlloc(size, out) != kOk) return kFailure;
    std::memset(*out, 0, size);
    return kOk;
}

int YkMemAllocAlt(int size, void** out)
{
    if (size >= 1) {
        if (YkMemAllocNoEmer(size, out) == kOk) return kOk;
        declareEmergency();
    }
    return failWith(ToolsAlert::CannotAllocate, size);
}

int YkMemAllocNoEmer(int size, void** out)
{
    *out = size < 0 ? nullptr : std::malloc(size);
    return resultOf(*out != nullptr);
}

int YkMemResize(int size, void** block)
{
    if (size < 1) return failWith(ToolsAlert::CannotResize, size);
    if (YkMemResizeNoEmer(size, block) == kOk) return kOk;

    // The old block stays the caller's, and so do the tracer's records.
    releaseReserve();
    logAlert(ToolsAlert::CannotResize, size);
    return failWith(ToolsAlert::OutOfMemory);
}

int YkMemResizeNoEmer(int size, void** block)
{
    // Asked for 0 bytes, realloc frees the block that a failure promises to keep.
    void* resized = size < 1 ? nullptr : std::realloc(*block, size);
    if (resized) *block = resized;
    return resultOf(resized != nullptr);
}

int YkMemSmrtResize(unsigned size, void** block)
{
    if (size == 0) return kFailure;
    // The -1 that `byteSize` gives for an impossible size arrives here as 4294967295; the cast
    // makes it -1 again, which both functions refuse and log.
    return *block ? YkMemResize(static_cast<int>(size), block) : YkMemAlloc(static_cast<int>(size), block);
}

int YkMemFree(void** block)
{
    freeAndClear(*block);
    return kOk;
}

int YkMemDup(int size, const void* source, void** out)
{
    // Cleared before the other checks, so that the caller finds null after a failure.
    if (!out) return kFailure;
    *out = nullptr;
    if (!source || size < 1 || YkMemAlloc(size, out) != kOk) return kFailure;
    std::memcpy(*out, source, size);
    return kOk;
}
