/*
 * Keeps the table of heap areas, each drawing its chunks from a pool. `YkInitHeapStMgr` opens the
 * two built-in areas; `CreateHSMArea` takes the first free slot and grows the table when there is
 * none. Used blocks carry their area's index in the trailer, so an area must keep its index for as
 * long as it has blocks. The table itself moves when it grows, so a pointer or reference into it
 * must not be held across `CreateHSMArea`.
 */
#include "tools/memory/pools/areas.h"

#include "platform/machine.h"
#include "tesk/tools/text.h"
#include "tools/memory/pools/blocks.h"
#include "tools/memory/pools/chunks.h"
#include "tools/memory/storage_manager.h"
#include "tools/result.h"

#include <algorithm>
#include <iterator>
#include <utility>

using namespace tesk;

YsHsmArea* YgAreas = nullptr;
int YgNAreas = 0;
YsHsmArea YgInitialAreas[2] = {};
int YgTransientTrailerSize = 0;

YsMachType MachTypeInformation[12] = {};
int MachMaxAlignment = 0;
int MachStructAlignment = 0;
int MachUnionAlignment = 0;

namespace {

constexpr int kBlockAlignment = 8;
constexpr int kPointerType = 4; ///< its row in `MachTypeInformation`
constexpr int kTransientLinkBytes = 16;
constexpr int kEndOfAreas = -2;

bool isStarted = false;

bool openArea(int index, int pool, int step)
{
    // Callers pass the result of creating a pool straight in; a failure ends here with the slot
    // untouched.
    if (pool == kNoChunkPool) return false;
    YsHsmArea& area = YgAreas[index] = {};
    area.pool = pool;
    area.index = index;
    area.initialStep = area.currentStep = step;
    area.exists = 1;
    return true;
}

bool growAreaTable()
{
    // Doubles the table and fills whole pages: if a record took 400 bytes and a page 4096, 2 slots
    // would ask for 1600 bytes, get 4096 and become 10 slots.
    const std::int64_t bytes = roundUp(2 * sizeof(YsHsmArea) * YgNAreas, platform::pageSize());
    auto* const table = reinterpret_cast<YsHsmArea*>(YkBhsmChunkAlloc(kDefaultChunkPool, bytes));
    if (!table) return false;

    const auto slots = static_cast<int>(bytes / sizeof(YsHsmArea));
    std::fill(std::copy_n(YgAreas, YgNAreas, table), table + slots, YsHsmArea{});
    // The first free block of a bin points back at the bin's head, which has just moved. Without
    // this, unlinking that block would write into the old table.
    std::for_each(table, table + slots, relinkBins);
    YkBhsmChunkFree(std::exchange(YgAreas, table));
    YgNAreas = slots;
    return true;
}

} // namespace

void tesk::prepareStorageManager()
{
    if (isStarted) return;
    std::ranges::fill(YgInitialAreas, YsHsmArea{});
    YgAreas = YgInitialAreas;
    YgNAreas = std::size(YgInitialAreas);
    YgCurrentPool = nullptr;
    YgTransientTrailerSize = kTransientLinkBytes;
    MachTypeInformation[kPointerType].alignment = alignof(void*);
}

void tesk::YkHsmFreeArea(int index)
{
    if (index <= kPersistentArea || !isArea(index)) return;
    YkBhsmPoolFree(YgAreas[index].pool);
    // The free blocks went with the pool, so the bins must not lead to them when the slot is used
    // again.
    std::ranges::fill(YgAreas[index].bins, YsHsmBin{});
    YgAreas[index].exists = 0;
}

void YkInitMachModul()
{
    static bool isDescribed = false;
    if (std::exchange(isDescribed, true)) return;

    constexpr YsMachType kTypes[] = {{1, 1}, {1, 1}, {2, 2}, {4, 4}, {8, 8}, {4, 4},
                                     {8, 8}, {1, 1}, {0, 0}, {4, 4}, {0, 0}, {0, 0}};
    std::ranges::copy(kTypes, MachTypeInformation);
    MachMaxAlignment = std::ranges::max(kTypes, {}, &YsMachType::alignment).alignment;
    MachStructAlignment = MachUnionAlignment = 1;
}

int YkInitHeapStMgr()
{
    prepareStorageManager();
    // Only the call that completes the set-up returns 1; a repeated call returns 0, as a failed
    // one does.
    if (std::exchange(isStarted, true)) return 0;

    YkInitMachModul();
    YkBhsmEnvInit();
    // The largest alignment in the type table is 8, and 8 % 8 is 0, so this passes. A type aligned
    // to 16 would stop the set-up here.
    if (MachMaxAlignment < 1 || kBlockAlignment % MachMaxAlignment != 0) {
        YkFprintf(stderr, "ERROR: Heap Storage Manager compiled with max alignment %d needs %d\n",
                  kBlockAlignment, MachMaxAlignment);
        return 0;
    }

    if (!openArea(kTransientArea, YkBhsmPoolCreate("HSM system transient area"), 0)) return 0;
    // `bias` is taken off each request when use is counted, so the link bytes do not show up as
    // memory in use.
    YgAreas[kTransientArea].bias = YgTransientTrailerSize;
    YgAreas[kTransientArea].linked = 1;
    // With a step of 0, `YkHsmAreaGrow` rounds chunks up to whole megabytes.
    return openArea(kPersistentArea, kDefaultChunkPool, 0);
}

int YkExitHeapStMgr()
{
    YkExitBhsmModul();
    // Cleared first, because `prepareStorageManager` does nothing while it is set.
    isStarted = false;
    prepareStorageManager();
    return kOk;
}

int AskHeapStMgrStatus()
{
    return isStarted;
}

int CreateHSMArea(const char* name, std::uint32_t bytes)
{
    const std::int64_t step = roundUp(bytes, platform::pageSize());
    // The persistent area is opened last, so its presence shows that the set-up was completed. The
    // step has to fit an int.
    if (!isArea(kPersistentArea) || step > INT32_MAX) return kNoArea;

    int index = 0;
    while (isArea(index)) ++index;
    // In a full table `index` equals the old count, which is the first new slot after growing.
    if (index == YgNAreas && !growAreaTable()) return kNoArea;
    return openArea(index, YkBhsmPoolCreate(name), static_cast<int>(step)) ? index : kNoArea;
}

int FindNextHSMArea(int area)
{
    // Start a walk with -1 and pass each answer back in. Stop at `kEndOfAreas`, since any negative
    // argument starts again from area 0.
    for (int before = std::max(area, -1); before < YgNAreas - 1; ++before)
        if (isArea(before + 1)) return before + 1;
    return kEndOfAreas;
}

int AskHeapSMemArea(const void* block)
{
    // Null gets `kEndOfAreas`, while an address that is not a used block gets `kNoArea`.
    return block ? areaOfBlock(block) : kEndOfAreas;
}
