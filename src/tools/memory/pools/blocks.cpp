#include "tools/memory/pools/blocks.h"

#include "tools/memory/pools/chunks.h"

#include <algorithm>
#include <cstring>

namespace tesk {
namespace {

using Tag = std::int32_t;

constexpr Tag kSentinel = -345678;
constexpr Tag kUsedByAreaZero = -456789;

constexpr int kGrain = 8;
constexpr int kTagBytes = 2 * sizeof(Tag); ///< between two payloads, and at each end of a chunk
constexpr int kSmallestPayload = 16;       ///< room for the links
constexpr int kSmallestBlock = kSmallestPayload + kTagBytes;
constexpr int kLargeBin = 33;
constexpr int kExactFitSearchLength = 25;
constexpr int kStepsBeforeDoubling = 16;
constexpr std::int64_t kMegabyte = 1 << 20;

/// A block, seen from its payload. The links mean something only while it is free.
struct Payload {
    void* next;
    void** link; ///< the pointer that points here

    char* bytes() { return reinterpret_cast<char*>(this); }
    Tag& tagAt(std::ptrdiff_t offset) { return *reinterpret_cast<Tag*>(bytes() + offset); }

    Tag& header() { return tagAt(-kTagBytes / 2); }
    Tag& trailer(int size) { return tagAt(size); }
    Tag& previousTrailer() { return tagAt(-kTagBytes); }

    Payload* following(int size) { return reinterpret_cast<Payload*>(bytes() + size + kTagBytes); }
    Payload* preceding() { return reinterpret_cast<Payload*>(bytes() - kTagBytes - previousTrailer()); }
};

Payload* asPayload(const void* address)
{
    return static_cast<Payload*>(const_cast<void*>(address));
}

std::int64_t payloadSize(std::int64_t request)
{
    return std::max<std::int64_t>((request + kGrain - 1) & -kGrain, kSmallestPayload);
}

void insertAt(void** link, Payload* block, int size)
{
    block->header() = block->trailer(size) = size;
    block->next = *link;
    block->link = link;
    if (*link) asPayload(*link)->link = &block->next;
    *link = block;
}

void unlink(Payload* block)
{
    *block->link = block->next;
    if (block->next) asPayload(block->next)->link = block->link;
}

void addFreeBlock(YsHsmArea& area, Payload* block, int size)
{
    const int bin = std::min(size / kGrain, kLargeBin);
    void** link = &area.bins[bin].head;

    // A smaller block stays first in the large list, to be used up before a larger one is broken into.
    if (bin == kLargeBin && *link && asPayload(*link)->header() < size) link = &asPayload(*link)->next;
    insertAt(link, block, size);
}

/// A block fits when it has that size, or leaves enough to make another block.
Payload* findLargeBlock(YsHsmArea& area, int size)
{
    Payload* const first = asPayload(area.bins[kLargeBin].head);
    Payload* block = first;
    for (int seen = 0; block && seen < kExactFitSearchLength; ++seen, block = asPayload(block->next))
        if (block->header() == size) return block;

    block = first;
    while (block && block->header() != size && block->header() - kSmallestBlock < size)
        block = asPayload(block->next);
    return block;
}

Payload* findFreeBlock(YsHsmArea& area, int size)
{
    const int exactBin = size / kGrain;
    if (exactBin < kLargeBin && area.bins[exactBin].head) return asPayload(area.bins[exactBin].head);

    for (int bin = exactBin + kSmallestBlock / kGrain; bin < kLargeBin; ++bin)
        if (area.bins[bin].head) return asPayload(area.bins[bin].head);
    return findLargeBlock(area, size);
}

/// Adds a chunk that is one free block, large enough to be split for `size`. @return that block, or null.
Payload* YkHsmAreaGrow(int size, YsHsmArea& area)
{
    if (area.currentStep <= INT32_MAX / 2 &&
        poolBytes(area.pool) > std::int64_t{kStepsBeforeDoubling} * area.currentStep)
        area.currentStep *= 2;

    const std::int64_t needed = std::int64_t{size} + kSmallestBlock + 2 * kTagBytes;
    const std::int64_t chunkSize = roundUp(needed, area.currentStep != 0 ? area.currentStep : kMegabyte);
    char* const chunk = YkBhsmChunkAlloc(area.pool, chunkSize);
    if (!chunk) return nullptr;

    Payload* const block = asPayload(chunk + kTagBytes);
    const auto blockSize = static_cast<int>(chunkSize - 2 * kTagBytes);
    block->previousTrailer() = block->following(blockSize)->header() = kSentinel;
    insertAt(&area.bins[kLargeBin].head, block, blockSize);
    return block;
}

/// The area of `block` if that is a used block of `chunk`. A stale pointer may find anything where its
/// tags were, so nothing outside the chunk is read on their word.
YsHsmArea* owningArea(Payload* block, const YsBhsmChunk* chunk)
{
    if (!chunk) return nullptr;
    const std::ptrdiff_t offset = block->bytes() - chunk->start;
    if (offset < kTagBytes || offset % kGrain != 0 || block->header() >= 0) return nullptr;

    const std::int64_t size = payloadSize(-std::int64_t{block->header()});
    if (size > chunk->end - block->bytes() - kTagBytes) return nullptr;

    const std::int64_t index = std::int64_t{kUsedByAreaZero} - block->trailer(static_cast<int>(size));
    return index >= 0 && index < YgNAreas && YgAreas[index].exists ? &YgAreas[index] : nullptr;
}

} // namespace

void* YkHsmAreaAlloc(std::uint64_t bytes, YsHsmArea& area)
{
    if (bytes == 0 || bytes > INT32_MAX - kGrain) return nullptr;
    const auto request = static_cast<int>(bytes);
    const auto size = static_cast<int>(payloadSize(request));

    Payload* block = findFreeBlock(area, size);
    if (!block) block = YkHsmAreaGrow(size, area);
    if (!block) return nullptr;

    unlink(block);
    if (block->header() > size)
        addFreeBlock(area, block->following(size), block->header() - size - kTagBytes);
    block->header() = -request;
    block->trailer(size) = kUsedByAreaZero - area.index;

    ++area.allocs;
    area.inUse += request - area.bias;
    area.peakInUse = std::max(area.peakInUse, area.inUse);
    area.blockBytes += size + kTagBytes;
    return std::memset(block->bytes(), 0, request);
}

void YkHsmFreeBlock(void* address)
{
    Payload* block = asPayload(address);
    const YsBhsmChunk* const chunk = chunkHolding(address);
    YsHsmArea* const area = owningArea(block, chunk);
    if (!area) return;

    const int request = -block->header();
    auto size = static_cast<int>(payloadSize(request));
    ++area->frees;
    area->inUse -= request - area->bias;
    area->blockBytes -= size + kTagBytes;

    block->header() = size; // so that a second free is seen as one, even from inside a merged block
    if (Payload* after = block->following(size); after->header() > 0) {
        unlink(after);
        size += after->header() + kTagBytes;
    }
    if (block->previousTrailer() > 0) {
        block = block->preceding();
        unlink(block);
        size += block->header() + kTagBytes;
    }

    // The sentinels cannot tell this: a live block of 345678 bytes has their value as its header.
    if (size + 2 * kTagBytes == chunk->end - chunk->start)
        YkBhsmChunkFree(chunk->start);
    else
        addFreeBlock(*area, block, size);
}

int areaOfBlock(const void* block)
{
    const YsHsmArea* area = owningArea(asPayload(block), chunkHolding(block));
    return area ? area->index : kNoArea;
}

void relinkBins(YsHsmArea& area)
{
    for (YsHsmBin& bin : area.bins)
        if (bin.head) asPayload(bin.head)->link = &bin.head;
}

} // namespace tesk
