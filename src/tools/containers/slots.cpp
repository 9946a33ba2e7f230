/*
 * Growth, insertion, removal and reversal treat a list as `capacity` slots of which the first
 * `count` hold elements. An insertion takes two steps: `prepareInsertion` settles the slot and
 * asks `growToward` for room, then `insertShifting` opens the gap and fills it. Growth goes
 * through `storageOf(list).grow`, so the kind of list decides how its slots are added, while
 * `removeShifting` lowers only `count` and keeps the capacity.
 */
#include "tools/containers/slots.h"

#include "tools/containers/pages.h"
#include "tools/containers/storage.h"
#include "tools/errors/report.h"

#include <climits>

using namespace tesk;

namespace {

constexpr int kMostStepsAtOnce = 11;
constexpr int kAppend = -1;

bool addSteps(YsList& list, std::int64_t slots)
{
    return capacityPlus(list, slots) && storageOf(list).grow(list, static_cast<int>(slots));
}

} // namespace

std::optional<int> tesk::capacityPlus(const YsList& list, std::int64_t slots)
{
    const std::int64_t capacity = list.capacity + slots;
    if (capacity <= INT_MAX) return static_cast<int>(capacity);
    logAlert(ToolsAlert::CannotAllocate, byteSize(capacity, list.elementSize));
    return std::nullopt;
}

bool tesk::growToward(YsList& list, int index)
{
    const int step = std::max(list.step, 1);
    // Capacity 10, step 4 and index 17 give 7 / 4 + 1 = 2 steps, hence 18 slots with 17 as the
    // last.
    const std::int64_t steps = std::int64_t{std::max(index - list.capacity, 0) / step} + 1;
    return steps <= kMostStepsAtOnce && addSteps(list, steps * step);
}

std::optional<int> tesk::prepareInsertion(YsList& list, int index)
{
    if (index == kAppend) index = list.count;
    if (index < 0) return std::nullopt;

    // A full list needs another slot even for an index inside it, because the elements behind move
    // up.
    const bool hasRoom = index < list.capacity && list.count < list.capacity;
    if (!hasRoom && !growToward(list, index)) return std::nullopt;
    return index;
}

void tesk::insertShifting(YsList& list, int index, const void* element)
{
    moveSlots(list, index + 1, index, list.count - index);
    copyElement(slotOf(list, index), element, list.elementSize);
    countInsertion(list, index);
}

void* tesk::findSlot(const YsList& list, int index)
{
    return isSlot(list, index) ? slotOf(list, index) : nullptr;
}

bool tesk::removeShifting(YsList& list, int first, int last)
{
    if (!isRangeInUse(list, first, last)) return false;
    const int end = last + 1;
    // Removing 1 to 2 of five elements moves the two from slot 3 to slot 1 and leaves a count of
    // 3.
    moveSlots(list, first, end, list.count - end);
    list.count -= end - first;
    return true;
}

bool tesk::resetKeepingSlots(YsList& list)
{
    list.count = 0;
    return true;
}

bool tesk::reverseSlots(YsList& list)
{
    const auto find = storageOf(list).find;
    for (int low = 0, high = list.count - 1; low < high; ++low, --high)
        swapElements(find(list, low), find(list, high), list.elementSize);
    return true;
}

bool tesk::shrinkKeepingSlots(YsList& list, int count)
{
    if (count >= list.capacity) return true;
    // A count between the elements in use and the capacity is refused, since shrinking cannot add
    // elements.
    if (count > list.count) return false;
    list.count = count;
    return true;
}

bool tesk::shrinkOrRelease(YsList& list, int count)
{
    if (count == 0) YkListDelList(&list);
    return shrinkKeepingSlots(list, count);
}
