/*
 * Creates, frees and finds the separately allocated nodes of linked, sorted and keyed lists. A new
 * node owns a copy of its element and starts as a ring of one, which the ring templates can join
 * to another. Lookup by position walks the ring, while lookup by key goes through the trie.
 */
#include "tools/containers/nodes.h"

#include "tools/containers/elements.h"
#include "tools/containers/key_trie.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>

using namespace tesk;

void tesk::freeNode(YsListNode* node)
{
    std::free(node->element);
    std::free(node);
}

OwnedNode tesk::makeNode(int elementSize, const void* element, int index)
{
    Block<YsListNode> node = allocate<YsListNode>();
    if (!node) return nullptr;
    Block<std::byte> copy = allocate<std::byte>(elementSize);
    if (!copy) return nullptr;

    copyElement(copy.get(), element, elementSize);
    // The node links to itself, so it is a valid ring at once. The copy is released only here;
    // until then both blocks free themselves on an early return.
    node[0] = {index, node.get(), node.get(), nullptr, nullptr, copy.release()};
    return OwnedNode(node.release());
}

YsListNode* tesk::nodeAt(const YsList& list, int position)
{
    if (position < 0 || position >= list.count) return nullptr;

    YsListNode* node = firstNode(list);
    const int fromEnd = list.count - position;
    // With 10 nodes, position 7 is 3 from the end: three steps back from the first node pass 9 and
    // 8 and reach 7.
    if (position < fromEnd)
        for (int step = 0; step < position; ++step) node = node->next;
    else
        for (int step = 0; step < fromEnd; ++step) node = node->prev;
    return node;
}

void* tesk::findOnRing(const YsList& list, int position)
{
    const YsListNode* node = nodeAt(list, position);
    return node ? node->element : nullptr;
}

int YkListNodeNew(int elementSize, const void* element, YsListNode** out)
{
    *out = element ? makeNode(elementSize, element).release() : nullptr;
    return resultOf(*out != nullptr);
}

int LnkListSeekNode(const YsList* list, int index, YsListNode** out)
{
    *out = nullptr;
    if (!list) return kFailure;
    // A negative index means the first node here, but for a keyed list it is passed on unchanged,
    // since it may be a key.
    if (hasNodesByPosition(*list)) *out = nodeAt(*list, std::max(index, 0));
    if (list->type == kListKeyed) *out = YkListHashFind(trieOf(*list), index);
    return resultOf(*out != nullptr);
}
