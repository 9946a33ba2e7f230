#include "tesk/tools/list_iteration.h"

#include "tools/containers/elements.h"
#include "tools/containers/key_order.h"
#include "tools/containers/lists.h"
#include "tools/containers/nodes.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

#include <algorithm>
#include <climits>

using namespace tesk;

namespace {

/// What a step adds to the index.
constexpr int kUp = 1;
constexpr int kDown = -1;

/// A step's outcome: the element, or the end, or a failure.
struct Step {
    void* element = nullptr;
    bool hasFailed = false;
};

constexpr Step kEnd;
constexpr Step kFailedStep{nullptr, true};

Step arriveAt(YsListCursor& cursor, YsListNode* node)
{
    if (!node) return kFailedStep;
    cursor.node = node;
    return {node->element};
}

/// For walks that have no node to stand on. @return whether this is not the first step.
bool markStarted(YsListCursor& cursor)
{
    if (cursor.node) return true;
    cursor.node = reinterpret_cast<YsListNode*>(&cursor);
    return false;
}

Step readSlot(const YsList& list, int index)
{
    void* element = storageOf(list).find(list, index);
    return {element, element == nullptr};
}

Step stepOverSlots(const YsList& list, YsListCursor& cursor, int sense)
{
    if (markStarted(cursor)) cursor.index += sense;
    return readSlot(list, cursor.index);
}

Step stepOverSlotsInUse(const YsList& list, YsListCursor& cursor, int sense)
{
    if (markStarted(cursor)) cursor.index += sense;
    return cursor.index < 0 || cursor.index >= list.count ? kEnd : readSlot(list, cursor.index);
}

Step enterRing(const YsList& list, YsListCursor& cursor)
{
    return arriveAt(cursor, nodeAt(list, std::max(cursor.index, 0)));
}

Step stepRingForward(const YsList& list, YsListCursor& cursor)
{
    if (!cursor.node) return enterRing(list, cursor);
    cursor.node = cursor.node->next;
    if (cursor.node == firstNode(list)) return kEnd;
    ++cursor.index;
    return {cursor.node->element};
}

Step stepLinkedBack(const YsList& list, YsListCursor& cursor)
{
    if (!cursor.node) return enterRing(list, cursor);
    if (cursor.node == firstNode(list)) return kEnd;
    --cursor.index;
    return arriveAt(cursor, cursor.node->prev);
}

/// Goes by position, and so fails below 0 instead of ending.
Step stepSortedBack(const YsList& list, YsListCursor& cursor)
{
    if (cursor.node) --cursor.index;
    const bool hasNeighbour = cursor.node && cursor.node != firstNode(list);
    return arriveAt(cursor, hasNeighbour ? cursor.node->prev : nodeAt(list, cursor.index));
}

Step stepRingBack(const YsList& list, YsListCursor& cursor)
{
    return list.type == kListLinked ? stepLinkedBack(list, cursor) : stepSortedBack(list, cursor);
}

Step stepAsInserted(const YsList& list, YsListCursor& cursor)
{
    if (cursor.node && cursor.node->ringNext == list.ring) return kEnd;
    cursor.node = cursor.node ? cursor.node->ringNext : list.ring;
    cursor.index = cursor.node->index;
    return {cursor.node->element};
}

/// Steps to the next key up to `lastKey`. The walk ends with the index just past that, if an int reaches so
/// far.
Step stepByKey(const YsList& list, YsListCursor& cursor, int sense, std::int64_t lastKey)
{
    if ((lastKey - cursor.index) * sense < 0) return kEnd;

    const std::int64_t from = std::int64_t{cursor.index} + (markStarted(cursor) ? sense : 0);
    if (const YsListNode* node = nearestKey(list, from, sense, (lastKey - from) * sense + 1)) {
        cursor.index = node->index;
        return {node->element};
    }
    cursor.index = static_cast<int>(std::clamp<std::int64_t>(lastKey + sense, INT_MIN, INT_MAX));
    return kEnd;
}

Step stepForward(const YsList& list, YsListCursor& cursor)
{
    if (list.type == kListKeyed) return stepByKey(list, cursor, kUp, list.capacity);
    return hasNodesByPosition(list) ? stepRingForward(list, cursor) : stepOverSlots(list, cursor, kUp);
}

Step stepBack(const YsList& list, YsListCursor& cursor)
{
    if (list.type == kListKeyed) return stepByKey(list, cursor, kDown, 0);
    return hasNodesByPosition(list) ? stepRingBack(list, cursor) : stepOverSlots(list, cursor, kDown);
}

/// A step of the full iterator, over a list that has elements.
Step walk(const YsList& list, YsListItr& iterator)
{
    const bool isBackward = iterator.direction == kListBackward;
    if (hasSlots(list)) return stepOverSlotsInUse(list, iterator, isBackward ? kDown : kUp);
    if (hasNodesByPosition(list))
        return {(isBackward ? stepRingBack(list, iterator) : stepRingForward(list, iterator)).element};
    if (list.type != kListKeyed) return kFailedStep;

    if (isBackward) return stepByKey(list, iterator, kDown, iterator.lowestKey);
    return iterator.direction == kListForward ? stepForward(list, iterator) : stepAsInserted(list, iterator);
}

int report(const Step& step, void** element)
{
    *element = step.element;
    return resultOf(!step.hasFailed);
}

/// The lowest position or key at which a walk has anything to find.
int lowestIndex(const YsList& list)
{
    if (list.type != kListKeyed || !list.ring) return 0;
    int lowest = list.capacity;
    InsertionRing::forEach(list.ring,
                           [&](const YsListNode* node) { lowest = std::min(lowest, node->index); });
    return lowest;
}

int highestIndex(const YsList& list)
{
    return list.type == kListKeyed ? list.capacity : list.count - 1;
}

} // namespace

void YkListItrInit2(const YsList* list, int direction, YsListItr* iterator)
{
    if (!iterator) return;
    *iterator = {{}, direction, list, 0};
    if (!list || (direction != kListForward && direction != kListBackward)) return;

    iterator->lowestKey = lowestIndex(*list);
    iterator->index = direction == kListBackward ? highestIndex(*list) : iterator->lowestKey;
}

int YkListItrPtr(YsListItr* iterator, void** element)
{
    *element = nullptr;
    if (!iterator) return kFailure;
    if (!iterator->list || iterator->list->count < 1) return kEndOfList;

    if (report(walk(*iterator->list, *iterator), element) != kOk) return kFailure;
    return *element ? kOk : kEndOfList;
}

int YkListItr(YsListItr* iterator, void* out)
{
    void* element = nullptr;
    const int result = YkListItrPtr(iterator, &element);
    if (result == kOk) copyElement(out, element, iterator->list->elementSize);
    return result;
}

int YkListItrInit(const YsList* list, int direction, YsListCursor* cursor)
{
    *cursor = {};
    if (list) cursor->index = direction == kListBackward ? highestIndex(*list) : lowestIndex(*list);
    return cursor->index;
}

int YkLstGetNxtPtr(const YsList* list, YsListCursor* cursor, void** element)
{
    return report(list && cursor ? stepForward(*list, *cursor) : kFailedStep, element);
}

int YkListGetPrvPtr(const YsList* list, YsListCursor* cursor, void** element)
{
    return report(list && cursor ? stepBack(*list, *cursor) : kFailedStep, element);
}
