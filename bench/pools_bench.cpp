/*
 * Pits a memory pool against the C heap, first replacing single blocks among many live ones, then
 * releasing a million at once. Two classes with the same interface wrap the heaps, and the
 * templates run the same steps on either. Default-seeded generators give both the same sizes and
 * the same order of replacement.
 */
#include "comparison.h"

#include "tesk/tools/pools.h"

#include <cstdlib>
#include <random>
#include <vector>

namespace tesk::bench {
namespace {

constexpr int kLiveBlocks = 4096;
constexpr int kManyBlocks = 1'000'000;

class PoolHeap {
public:
    PoolHeap()
    {
        YkInitHeapStMgr();
        YkCreHpMemPool(1024, "bench", 0, nullptr, &pool_);
    }
    void* allocate(unsigned size) { return YkAlocHpMemPool(pool_, 1, size); }
    void free(void* block) { YkDeleteMemObj(block); }
    // One call gives up the whole pool without visiting the blocks, whereas `RuntimeHeap` has to
    // free them singly; the release row measures that difference.
    void freeAll(const std::vector<void*>& /*blocks*/) { YkFreeHpMemPool(pool_); }

private:
    YsHpMemPool* pool_ = nullptr;
};

class RuntimeHeap {
public:
    void* allocate(unsigned size) { return std::calloc(1, size); }
    void free(void* block) { std::free(block); }
    void freeAll(const std::vector<void*>& blocks)
    {
        for (void* block : blocks) free(block);
    }
};

unsigned randomSize(std::minstd_rand& random)
{
    // The remainder lies in 0 to 240, so sizes run from 16 to 256.
    return static_cast<unsigned>(16 + random() % 241);
}

template <typename Heap>
std::vector<void*> allocateBlocks(Heap& heap, int count)
{
    std::minstd_rand random;
    std::vector<void*> blocks(count);
    for (void*& block : blocks) block = heap.allocate(randomSize(random));
    return blocks;
}

template <typename Heap>
void replaceRandomBlocks(benchmark::State& state)
{
    Heap heap;
    std::vector<void*> blocks = allocateBlocks(heap, kLiveBlocks);
    std::minstd_rand random;
    for (auto _ : state) {
        // A reference, so that the new block takes the old one's slot and 4096 blocks stay live.
        void*& block = blocks[random() % kLiveBlocks];
        heap.free(block);
        block = heap.allocate(randomSize(random));
    }
    heap.freeAll(blocks);
}

template <typename Heap>
void releaseEverything(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Heap heap;
        const std::vector<void*> blocks = allocateBlocks(heap, kManyBlocks);
        state.ResumeTiming();
        heap.freeAll(blocks);
    }
}

const Comparison kRows[] = {
    {"Pool allocate and free, 16 to 256 bytes, 4096 live", replaceRandomBlocks<PoolHeap>,
     "`calloc` and `free`", replaceRandomBlocks<RuntimeHeap>, 1.0},
    {"Pool release, 1e6 blocks", releaseEverything<PoolHeap>, "1e6 `free`", releaseEverything<RuntimeHeap>,
     0.1, 3},
};

} // namespace
} // namespace tesk::bench
