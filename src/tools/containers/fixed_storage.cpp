// Fixed lists: one block that never grows, either the list's own or the caller's.
#include "tools/containers/elements.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

#include <algorithm>

namespace tesk {
namespace {

/// In `reserved` while the block is the list's to free. A host that fills in a header by hand may leave
/// anything there, so it is a value that does not come about by chance.
constexpr std::uint32_t kOwnsBlock = 0xB10C'0F5E;

bool create(YsList& list, int initial, int /*step*/)
{
    if (initial < 1) return true;
    list.capacity = initial;
    list.reserved = kOwnsBlock;
    return YkMemAlloc(byteSize(initial, list.elementSize), &list.data) == kOk;
}

void release(YsList& list)
{
    if (list.reserved == kOwnsBlock) std::free(list.data);
}

bool set(YsList& list, int index, const void* element)
{
    return isSlot(list, index) && storeInSlot(list, index, element);
}

bool insert(YsList& list, int index, const void* element)
{
    if (!isSlot(list, index) || list.count >= list.capacity) return false;
    const HeldElement held(list, element);
    if (!held) return false;
    insertShifting(list, index, held.get());
    return true;
}

} // namespace

constinit const Storage kFixedStorage{
    .create = create,
    .release = release,
    .reset = resetKeepingSlots,
    .find = findSlot,
    .set = set,
    .insert = insert,
    .remove = removeShifting,
    .shrink = shrinkKeepingSlots,
    .reverse = reverseSlots,
};

} // namespace tesk

using namespace tesk;

int YkListWrapArr(int elementSize, int count, int capacity, void* array, YsList* header)
{
    if (!array) count = capacity = 0;
    if (!header || count < 0 || count > capacity || (elementSize < 1 && capacity > 0)) return kFailure;

    *header = emptyHeader(kListFixed, elementSize);
    header->count = count;
    header->capacity = capacity;
    header->data = array;
    return kOk;
}
