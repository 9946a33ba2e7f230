// The heap storage manager: cleared blocks from named pools that can be released all at once.
//
// Each pool is an area: an arena with its own chunks of memory, free lists and statistics. Area 1, the
// persistent area, serves what belongs to no pool; area 0 is reserved. Blocks are aligned to 8 bytes.
// The environment variable BHSM_PSEUDO_VM_LIMIT, read at the first start, caps the bytes that the manager
// holds. One thread at a time may use all this. A failed allocation logs Tools alert 84.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// A list of free blocks. A free block starts with the next one and the address of the link to itself.
struct YsHsmBin {
    void* head;
    void* reserved;
};

struct YsHsmArea {
    YsHsmBin bins[34];  ///< bin k holds the free blocks of 8k bytes, the last one all above 256
    std::int32_t pool;  ///< the number under which its chunks are kept
    std::uint32_t bias; ///< the bytes of each request that the statistics leave out
    std::uint32_t peakInUse;
    std::uint32_t inUse;      ///< the bytes asked for, over the live blocks
    std::uint32_t blockBytes; ///< the bytes that those occupy
    std::uint32_t allocs;
    std::uint32_t frees;
    std::int32_t index;
    std::int32_t initialStep; ///< chunks are multiples of the step; 0 stands for a megabyte
    std::int32_t currentStep;
    std::uint8_t exists;
    std::uint8_t linked; ///< 1 for area 0 only
};
static_assert(offsetof(YsHsmArea, pool) == 544 && offsetof(YsHsmArea, index) == 572 &&
              offsetof(YsHsmArea, exists) == 584 && sizeof(YsHsmArea) == 592);

/// A named pool. The record and its texts lie in the pool itself.
struct YsHpMemPool {
    std::int32_t area;
    char* name;
    std::int32_t kilobytes;
    std::int32_t id;
    char* description;
};
static_assert(offsetof(YsHpMemPool, name) == 8 && offsetof(YsHpMemPool, id) == 20 &&
              sizeof(YsHpMemPool) == 32);

struct YsMachType {
    std::int32_t alignment;
    std::int32_t size;
};

/// The table of areas and its slots. It is `YgInitialAreas` from `YkToolsGlobal` on, and moves as it grows.
TESK_API YsHsmArea* YgAreas;
TESK_API int YgNAreas;
TESK_API YsHsmArea YgInitialAreas[2];

/// The pool that the host has made current, or null. The library only keeps it.
TESK_API YsHpMemPool* YgCurrentPool;

/// The bias of area 0.
TESK_API int YgTransientTrailerSize;

/// The machine's basic types and alignments, which `YkInitMachModul` fills in.
TESK_API YsMachType MachTypeInformation[12];
TESK_API int MachMaxAlignment;
TESK_API int MachStructAlignment;
TESK_API int MachUnionAlignment;

/// Describes the machine, once per process.
TESK_API void YkInitMachModul();

/// Starts the manager, after `YkToolsInit`. @return 1 when it has been started; 0 on failure or when it ran
/// already.
TESK_API int YkInitHeapStMgr();

/// Frees every pool and block, and stops the manager; it can be started again. @return 0.
TESK_API int YkExitHeapStMgr();

/// The first half of `YkExitHeapStMgr`: gives all memory back. Only that function may follow.
TESK_API void YkExitBhsmModul();

/// 1 while the manager runs, else 0.
TESK_API int AskHeapStMgrStatus();

/// Makes an area that grows in steps of `bytes`, rounded up to pages. @return its index, or -1.
TESK_API int CreateHSMArea(const char* name, std::uint32_t bytes);

/// The first area above `area`, or -2 when there is none. Start with -2.
TESK_API int FindNextHSMArea(int area);

/// The area of a live block; -1 for one that has been freed; -2 for null.
TESK_API int AskHeapSMemArea(const void* block);

/// Makes a pool that grows in steps of `kilobytes`, at least 8. The texts may be null.
/// @return 0; 1 with `*out` null.
TESK_API int YkCreHpMemPool(int kilobytes, const char* name, int id, const char* description,
                            YsHpMemPool** out);

/// Frees the pool with all its blocks; it is then no longer current. A freed pool is ignored, as a freed
/// block is. @return 0; 1 for null.
TESK_API int YkFreeHpMemPool(YsHpMemPool* pool);

/// `count * size` bytes from `pool`, or from the persistent area for null; null when that is 0 or cannot be
/// had.
TESK_API void* YkAlocHpMemPool(YsHpMemPool* pool, std::uint32_t count, std::uint32_t size);

/// `count * size` bytes from the persistent area. @return 0; 1 with `*out` null.
TESK_API int YkAlocPersHpMem(std::uint32_t count, std::uint32_t size, void** out);

/// The same from the area of the live `block`, or from the persistent area for null.
TESK_API int YkAlocSameMPool(const void* block, std::uint32_t count, std::uint32_t size, void** out);

/// Frees one block. Null is ignored, and so is a freed block until its memory has been handed out again.
TESK_API void YkDeleteMemObj(void* block);

/// `YgCurrentPool`.
TESK_API YsHpMemPool* YkPoolGetCrnt();

/// Makes `pool`, which may be null, current. @return 0; 1, with nothing changed, when it has been freed.
TESK_API int YkSetHpMemPool(YsHpMemPool* pool);
