// The lower layer of the storage manager: large chunks from the heap, kept by pool and by address.
#pragma once

#include <cstdint>

namespace tesk {

/// The pool that serves the persistent area and the manager's own area table.
inline constexpr int kDefaultChunkPool = 0;
inline constexpr int kNoChunkPool = -1;

struct YsBhsmChunk {
    char* start;
    char* end;
    int pool;
};

/// Reads the cap from the environment, once per process.
void YkBhsmEnvInit();

/// @return the number of a new, empty pool, or `kNoChunkPool`.
int YkBhsmPoolCreate(const char* name);

/// Gives back every chunk of a pool from `YkBhsmPoolCreate`, and its number.
void YkBhsmPoolFree(int pool);

/// The bytes in the chunks of a pool.
std::int64_t poolBytes(int pool);

/// A new chunk; null when memory runs out or the cap would be exceeded.
char* YkBhsmChunkAlloc(int pool, std::int64_t size);

/// Gives back the chunk that starts there, if there is one.
void YkBhsmChunkFree(const void* start);

/// The chunk in which `address` lies, or null. Nothing is read there, so it may be any stale pointer.
/// The result lasts until a chunk comes or goes.
const YsBhsmChunk* chunkHolding(const void* address);

} // namespace tesk
