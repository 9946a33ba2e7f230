// Array lists: `data` is one flat block, or the top directory of the list's pages.
#include "tools/containers/elements.h"
#include "tools/containers/lists.h"
#include "tools/containers/pages.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

#include <algorithm>
#include <utility>

namespace tesk {
namespace {

bool createFlat(YsList& list, int initial, int step)
{
    list.step = std::max(step, 1);
    list.capacity = std::max(initial, 1);
    return YkMemAlloc(byteSize(list.capacity, list.elementSize), &list.data) == kOk;
}

bool create(YsList& list, int initial, int step)
{
    const int level = YkListPageLevel(list.elementSize, initial);
    if (level < 1) return createFlat(list, initial, step);
    list.step = std::max(step, 1);
    return YkListPageAlloc(list, level, initial);
}

void release(YsList& list)
{
    if (list.level == 0)
        std::free(list.data);
    else
        freePages(list);
}

/// Moves the elements, but not the spare slots, into new pages. A failure changes nothing.
bool repage(YsList& list, int level, int capacity)
{
    YsList other = emptyHeader(kListArray, list.elementSize);
    other.step = list.step;
    const bool isBuilt = YkListPageAlloc(other, level, capacity) && appendAll(other, list, kListForward);
    if (isBuilt) std::swap(list, other);
    release(other);
    return isBuilt;
}

bool growFlat(YsList& list, int capacity)
{
    if (YkMemSmrtResize(byteSize(capacity, list.elementSize), &list.data) != kOk) return false;
    std::fill(elementAt(list.data, list.elementSize, list.capacity),
              elementAt(list.data, list.elementSize, capacity), std::byte{0});
    list.capacity = capacity;
    return true;
}

bool grow(YsList& list, int slots)
{
    const std::optional<int> capacity = capacityPlus(list, slots);
    if (!capacity) return false;
    if (list.level != 0) return YkListPageGrow(list, *capacity);
    if (YkListPageLevel(list.elementSize, *capacity) == 1) return repage(list, 1, *capacity);
    return growFlat(list, *capacity);
}

bool growAndStore(YsList& list, int index, const void* element)
{
    const HeldElement held(list, element);
    return held && growToward(list, index) && storeInSlot(list, index, held.get());
}

bool set(YsList& list, int index, const void* element)
{
    if (isSlot(list, index)) return storeInSlot(list, index, element);
    return index >= 0 && growAndStore(list, index, element);
}

bool insert(YsList& list, int index, const void* element)
{
    const HeldElement held(list, element);
    const std::optional<int> slot = held ? prepareInsertion(list, index) : std::nullopt;
    if (slot) insertShifting(list, *slot, held.get());
    return slot.has_value();
}

bool shrink(YsList& list, int count)
{
    const bool freesPages = list.level != 0 && count > 0 && count < list.count;
    if (!freesPages) return shrinkOrRelease(list, count);
    trimPages(list, count);
    list.count = count;
    return true;
}

bool absorb(YsList& list, YsList& source)
{
    const int spare = list.capacity - list.count;
    const std::optional<int> capacity = capacityPlus(list, std::max(source.count - spare, 0));
    if (!capacity) return false;

    const int level = YkListPageLevel(list.elementSize, *capacity);
    if (level >= 1 && level != list.level && !repage(list, level, *capacity)) return false;
    return appendAll(list, source, kListForward) && resetKeepingSlots(source);
}

} // namespace

constinit const Storage kArrayStorage{
    .create = create,
    .release = release,
    .reset = resetKeepingSlots,
    .find = findSlot,
    .set = set,
    .insert = insert,
    .remove = removeShifting,
    .grow = grow,
    .shrink = shrink,
    .reverse = reverseSlots,
    .absorb = absorb,
};

} // namespace tesk

using namespace tesk;

int YkMkArr(int type, int elementSize, int initial, int step, void* /*user*/, YsList** out)
{
    if (type != kListArray) return kFailure;
    OwnedList list = allocateHeader(type, elementSize);
    *out = list && createFlat(*list, initial, step) ? list.release() : nullptr;
    return resultOf(*out != nullptr);
}

int YkResizeArr(YsList* list, int slots)
{
    if (!list || !isFlatArray(*list) || slots < 0) return YkListResizeArr(list, slots);
    const std::optional<int> capacity = capacityPlus(*list, slots);
    return resultOf(capacity && growFlat(*list, *capacity));
}
