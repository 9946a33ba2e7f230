#include "tools/memory/pools/chunks.h"

#include "platform/machine.h"
#include "tesk/tools/pools.h"
#include "tools/memory/block.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

namespace tesk {
namespace {

struct YsBhsmPool {
    char name[32]; ///< for whoever looks at the table in a debugger
    bool exists;
    std::int64_t bytes;
};

constexpr int kBuiltInPoolCount = 2;

// What a record counts for against the cap. A table grows by as many as fill a page.
constexpr int kPoolRecordCost = 64;
constexpr int kChunkRecordCost = 48;

struct ChunkStore {
    YsBhsmPool builtInPools[kBuiltInPoolCount] = {{"BHSM default pool", true, 0},
                                                  {"BHSM undo pool", true, 0}};
    YsBhsmPool* grownPools = nullptr;
    int poolSlots = kBuiltInPoolCount;

    YsBhsmChunk* chunks = nullptr; ///< by ascending address
    int chunkCount = 0;
    int chunkSlots = 0;

    std::int64_t heldBytes = 0; ///< in chunks and grown tables
} store;

std::int64_t cap = 0; ///< 0: none

std::span<YsBhsmPool> pools()
{
    return {store.grownPools ? store.grownPools : store.builtInPools,
            static_cast<std::size_t>(store.poolSlots)};
}

std::span<YsBhsmChunk> chunks()
{
    return {store.chunks, static_cast<std::size_t>(store.chunkCount)};
}

bool capAllows(std::int64_t moreBytes)
{
    return cap == 0 || store.heldBytes + moreBytes <= cap;
}

bool growPoolTable()
{
    const int step = platform::pageSize() / kPoolRecordCost;
    const int slots = store.grownPools ? store.poolSlots + step : step;
    if (!capAllows(std::int64_t{slots} * kPoolRecordCost)) return false;
    Block<YsBhsmPool> table = allocateCleared<YsBhsmPool>(slots);
    if (!table) return false;

    std::ranges::copy(pools(), table.get());
    freeAndClear(store.grownPools);
    store.grownPools = table.release();
    store.poolSlots = slots;
    store.heldBytes += step * kPoolRecordCost;
    return true;
}

bool growChunkTable()
{
    const int step = platform::pageSize() / kChunkRecordCost;
    const int slots = store.chunkSlots + step;
    if (!capAllows(std::int64_t{slots} * kChunkRecordCost) || !resize(store.chunks, slots)) return false;
    store.chunkSlots = slots;
    store.heldBytes += step * kChunkRecordCost;
    return true;
}

/// The first chunk that ends after `address`.
YsBhsmChunk* firstChunkBeyond(const void* address)
{
    return std::ranges::upper_bound(store.chunks, store.chunks + store.chunkCount, address,
                                    std::less<const void*>(), &YsBhsmChunk::end);
}

template <typename Predicate>
void freeChunksIf(Predicate matches)
{
    int kept = 0;
    for (YsBhsmChunk& chunk : chunks()) {
        if (!matches(chunk)) {
            store.chunks[kept++] = chunk;
            continue;
        }
        pools()[chunk.pool].bytes -= chunk.end - chunk.start;
        store.heldBytes -= chunk.end - chunk.start;
        freeAndClear(chunk.start);
    }
    store.chunkCount = kept;
}

} // namespace

void YkBhsmEnvInit()
{
    static const std::int64_t capAtFirstStart = [] {
        const char* setting = std::getenv("BHSM_PSEUDO_VM_LIMIT");
        return setting ? std::strtoll(setting, nullptr, 0) : 0;
    }();
    cap = std::max<std::int64_t>(capAtFirstStart, 0);
}

int YkBhsmPoolCreate(const char* name)
{
    const auto pool =
        static_cast<int>(std::ranges::find(pools(), false, &YsBhsmPool::exists) - pools().begin());
    if (pool == store.poolSlots && !growPoolTable()) return kNoChunkPool;

    pools()[pool] = {"", true, 0};
    copyText(pools()[pool].name, sizeof YsBhsmPool::name, orEmpty(name));
    return pool;
}

void YkBhsmPoolFree(int pool)
{
    freeChunksIf([&](const YsBhsmChunk& chunk) { return chunk.pool == pool; });
    pools()[pool].exists = false;
}

std::int64_t poolBytes(int pool)
{
    return pools()[pool].bytes;
}

char* YkBhsmChunkAlloc(int pool, std::int64_t size)
{
    if (store.chunkCount == store.chunkSlots && !growChunkTable()) return nullptr;
    char* const start = capAllows(size) ? allocate<char>(size).release() : nullptr;
    if (!start) return nullptr;

    YsBhsmChunk* const place = firstChunkBeyond(start);
    std::copy_backward(place, store.chunks + store.chunkCount, store.chunks + store.chunkCount + 1);
    *place = {start, start + size, pool};
    ++store.chunkCount;
    pools()[pool].bytes += size;
    store.heldBytes += size;
    return start;
}

void YkBhsmChunkFree(const void* start)
{
    freeChunksIf([&](const YsBhsmChunk& chunk) { return chunk.start == start; });
}

const YsBhsmChunk* chunkHolding(const void* address)
{
    const YsBhsmChunk* chunk = firstChunkBeyond(address);
    const bool holdsIt =
        chunk != store.chunks + store.chunkCount && !std::less<const void*>()(address, chunk->start);
    return holdsIt ? chunk : nullptr;
}

} // namespace tesk

void YkExitBhsmModul()
{
    using namespace tesk;
    freeChunksIf([](const YsBhsmChunk&) { return true; });
    freeAndClear(store.chunks);
    freeAndClear(store.grownPools);
    store = {};
}
