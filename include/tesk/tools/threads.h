// Running one of the host's functions over many items at once. Item i lies at `base` + i * `stride` bytes.
#pragma once

#include "tesk/system_types.h"

#include <cstddef>

/// Starts a thread for each of `n` items and waits for them all.
/// @return 0; 1 when `n` is below 1 or memory runs out; 1 when a thread cannot be started, once those
/// before it have ended.
TESK_API int NqRunMulTrd(unsigned (*fn)(void* item), void* base, int stride, int n);

struct YsMulTrdPool;

struct YsMulTrdWorker {
    YsMulTrdPool* pool;
    int index;
};

/// Workers that stay alive between runs. A host reads `count`; each array has an element for each worker.
struct YsMulTrdPool {
    YkHandle* threads;
    YkHandle* startEvents;
    YkHandle* doneEvents;
    int* quit;
    YsMulTrdWorker* workerArgs;
    int (*fn)(void* item); ///< this and the next two describe the current run
    void* base;
    int stride;
    int count; ///< the number of processors, but 0 when there is only one
};

static_assert(offsetof(YsMulTrdPool, fn) == 40 && offsetof(YsMulTrdPool, count) == 60);

/// Makes a pool. @return 0; 1, with `*pool` null, when memory, a thread or an event cannot be had.
TESK_API int NqAllocMulTrdPool(YsMulTrdPool** pool);

/// Has worker i run `fn` on item i, and waits for them all. Runs of one pool must not overlap.
/// @return 0; a pool without workers runs `fn` on `base` in the calling thread, and returns its result.
TESK_API int NqRunMulTrdPool(int (*fn)(void* item), void* base, int stride, YsMulTrdPool* pool);

/// Ends the workers, frees `*pool`, which may be null, and clears the pointer. @return 0.
TESK_API int NqFreeMulTrdPool(YsMulTrdPool** pool);
