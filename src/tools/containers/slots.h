// What array, pointer and fixed lists share: `capacity` slots, of which the first `count` are in use.
#pragma once

#include "tesk/tools/list.h"
#include "tools/containers/pages.h"

#include <algorithm>
#include <optional>

namespace tesk {

inline bool hasSlots(const YsList& list)
{
    return list.type == kListArray || list.type == kListPointer || list.type == kListFixed;
}

inline bool isSlot(const YsList& list, int index)
{
    return index >= 0 && index < list.capacity;
}

inline bool isRangeInUse(const YsList& list, int first, int last)
{
    return first >= 0 && first <= last && last < list.count;
}

/// The count once slot `index` has been stored to.
inline void countUpTo(YsList& list, int index)
{
    if (index >= list.count) list.count = index + 1;
}

/// The count once an element has been inserted at `index`.
inline void countInsertion(YsList& list, int index)
{
    list.count = std::max(list.count, index) + 1;
}

/// `Storage::set` of array and fixed lists, for a slot that exists.
inline bool storeInSlot(YsList& list, int index, const void* element)
{
    void* slot = slotOf(list, index);
    if (!slot) return false;
    countUpTo(list, index);
    copyElement(slot, element, list.elementSize);
    return true;
}

/// The capacity with `slots` more; nothing, logged like a failed allocation, when no int can count them.
std::optional<int> capacityPlus(const YsList& list, std::int64_t slots);

/// Grows an array or pointer list by as many steps as bring slot `index` in, and by one at least.
/// An index that lies too far out is refused, since it is more likely a mistake than a wish.
bool growToward(YsList& list, int index);

/// The slot that an insertion at `index` is to fill, with room made for it; nothing when it must fail.
std::optional<int> prepareInsertion(YsList& list, int index);

/// `Storage::insert` of array and fixed lists, for a slot that exists and with one to spare. The element
/// lies outside the list.
void insertShifting(YsList& list, int index, const void* element);

/// `Storage::find` and `Storage::remove` of array and fixed lists.
void* findSlot(const YsList& list, int index);
bool removeShifting(YsList& list, int first, int last);

/// `Storage::reset` and `Storage::reverse` of all three.
bool resetKeepingSlots(YsList& list);
bool reverseSlots(YsList& list);

/// `Storage::shrink` of a fixed list, and of the two that free their storage for a count of 0.
bool shrinkKeepingSlots(YsList& list, int count);
bool shrinkOrRelease(YsList& list, int count);

} // namespace tesk
