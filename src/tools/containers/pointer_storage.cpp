// Pointer lists: `data` is an array of pointers to one block an element. Every slot has its block, and
// that of a removed element is kept as a spare.
#include "tools/containers/elements.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/memory/block.h"

#include <algorithm>
#include <utility>

namespace tesk {
namespace {

void** blocksOf(const YsList& list)
{
    return static_cast<void**>(list.data);
}

/// Makes room for `slots` more pointers, which are null; the capacity does not count them yet.
bool extendPointers(YsList& list, int slots)
{
    const std::optional<int> capacity = capacityPlus(list, slots);
    void** blocks = blocksOf(list);
    if (!capacity || !resize(blocks, *capacity)) return false;

    std::fill_n(blocks + list.capacity, slots, nullptr);
    list.data = blocks;
    return true;
}

bool grow(YsList& list, int slots)
{
    if (!extendPointers(list, slots)) return false;
    for (; slots > 0; --slots, ++list.capacity)
        if (YkMemAllocZero(list.elementSize, &blocksOf(list)[list.capacity]) != kOk) return false;
    return true;
}

bool create(YsList& list, int initial, int step)
{
    list.step = std::max(step, 1);
    return grow(list, std::max(initial, 1));
}

void release(YsList& list)
{
    std::for_each_n(blocksOf(list), list.capacity, FreeBlock());
    std::free(list.data);
}

void* find(const YsList& list, int index)
{
    return isSlot(list, index) ? blocksOf(list)[index] : nullptr;
}

bool set(YsList& list, int index, const void* element)
{
    if (index < 0 || (index >= list.capacity && !growToward(list, index))) return false;
    copyElement(blocksOf(list)[index], element, list.elementSize);
    countUpTo(list, index);
    return true;
}

bool insert(YsList& list, int index, const void* element)
{
    const std::optional<int> slot = prepareInsertion(list, index);
    if (!slot) return false;

    void** const place = blocksOf(list) + *slot;
    void** const end = blocksOf(list) + list.capacity;
    if (*slot < list.count) std::rotate(place, end - 1, end);
    copyElement(*place, element, list.elementSize);
    countInsertion(list, *slot);
    return true;
}

bool remove(YsList& list, int first, int last)
{
    if (!isRangeInUse(list, first, last)) return false;

    void** const blocks = blocksOf(list);
    const int end = last + 1;
    if (end < list.count) std::rotate(blocks + first, blocks + end, blocks + list.capacity);
    list.count -= end - first;
    return true;
}

/// All the blocks of `source` change hands, its spares too, and it gets one new one.
bool absorb(YsList& list, YsList& source)
{
    Block<std::byte> replacement = allocate<std::byte>(source.elementSize);
    if (!replacement || !extendPointers(list, source.capacity)) return false;

    void** const spares = blocksOf(list) + list.count;
    moveElements(spares + source.capacity, spares, sizeof(void*), list.capacity - list.count);
    std::copy_n(blocksOf(source), source.capacity, spares);
    blocksOf(source)[0] = replacement.release();
    list.capacity += std::exchange(source.capacity, 1);
    list.count += std::exchange(source.count, 0);
    return true;
}

} // namespace

constinit const Storage kPointerStorage{
    .create = create,
    .release = release,
    .reset = resetKeepingSlots,
    .find = find,
    .set = set,
    .insert = insert,
    .remove = remove,
    .grow = grow,
    .shrink = shrinkOrRelease,
    .reverse = reverseSlots,
    .absorb = absorb,
};

} // namespace tesk
