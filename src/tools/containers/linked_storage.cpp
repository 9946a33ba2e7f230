// Linked lists: `data` is the first node of a ring.
#include "tesk/tools/list_iteration.h"

#include "tools/containers/elements.h"
#include "tools/containers/nodes.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

#include <algorithm>
#include <utility>

namespace tesk {
namespace {

bool create(YsList& list, int /*initial*/, int /*step*/)
{
    list.step = 1;
    return true;
}

void release(YsList& list)
{
    Ring::forEach(firstNode(list), freeNode);
}

/// Links `node`, which is null when it could not be made, before `place`; or last when that is null.
bool linkBefore(YsList& list, YsListNode* place, OwnedNode node)
{
    if (!node) return false;
    if (place == list.data) list.data = node.get();
    YsListNode* const next = place ? place : firstNode(list);
    Ring::spliceBefore(next, node.release());
    ++list.count;
    return true;
}

void unlink(YsList& list, YsListNode* node)
{
    list.data = Ring::unlink(firstNode(list), node);
    --list.count;
}

bool insert(YsList& list, int index, const void* element)
{
    if (index > list.count) return false;
    return linkBefore(list, nodeAt(list, index), makeNode(list.elementSize, element, index));
}

/// An index below 0 stands for the first element, as in a seek.
bool set(YsList& list, int index, const void* element)
{
    if (index == list.count) return insert(list, index, element);
    void* stored = findOnRing(list, std::max(index, 0));
    if (stored) copyElement(stored, element, list.elementSize);
    return stored != nullptr;
}

bool remove(YsList& list, int first, int last)
{
    YsListNode* next = nodeAt(list, first);
    for (std::int64_t index = first; index <= last; ++index) {
        if (!next || first == list.count) return false;
        YsListNode* const node = std::exchange(next, next->next);
        unlink(list, node);
        freeNode(node);
    }
    return true;
}

bool reverse(YsList& list)
{
    Ring::forEach(firstNode(list), [](YsListNode* node) { std::swap(node->next, node->prev); });
    list.data = firstNode(list)->next;
    return true;
}

bool absorb(YsList& list, YsList& source)
{
    if (list.data)
        Ring::spliceBefore(firstNode(list), firstNode(source));
    else
        list.data = source.data;
    source.data = nullptr;
    list.count += std::exchange(source.count, 0);
    return true;
}

bool isLinked(const YsList* list)
{
    return list && list->type == kListLinked;
}

} // namespace

constinit const Storage kLinkedStorage{
    .create = create,
    .release = release,
    .reset = resetByReleasing,
    .find = findOnRing,
    .set = set,
    .insert = insert,
    .remove = remove,
    .grow = nothingToDo,
    .shrink = nothingToDo,
    .reverse = reverse,
    .absorb = absorb,
};

} // namespace tesk

using namespace tesk;

int YkLnkLstInsNode(YsList* list, int index, const void* element)
{
    return isLinked(list) ? YkListIns(list, index, element) : kFailure;
}

int YkLnkLstLocIns(YsList* list, const YsListCursor* cursor, int before, const void* element)
{
    if (!isLinked(list) || list->count < 1 || !cursor || !cursor->node || !element) return kFailure;

    YsListNode* const following = cursor->node->next == list->data ? nullptr : cursor->node->next;
    return resultOf(
        linkBefore(*list, before ? cursor->node : following, makeNode(list->elementSize, element)));
}

int YkLnkLstDelNode(YsList* list, int index, void** element)
{
    if (!isLinked(list)) return resultOf(list != nullptr);
    YsListNode* node = nodeAt(*list, index);
    if (!node) return kFailure;

    tesk::unlink(*list, node);
    *element = node->element;
    std::free(node);
    return kOk;
}
