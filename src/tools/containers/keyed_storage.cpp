// Keyed lists: a trie finds the nodes, and a ring keeps their order. `capacity` holds the highest key.
#include "tools/containers/elements.h"
#include "tools/containers/key_order.h"
#include "tools/containers/key_trie.h"
#include "tools/containers/nodes.h"
#include "tools/containers/storage.h"

#include <algorithm>

namespace tesk {
namespace {

bool ensureRoot(YsList& list)
{
    if (!list.data) list.data = allocateCleared<KeyedRoot>().release();
    return list.data != nullptr;
}

bool create(YsList& list, int /*initial*/, int /*step*/)
{
    list.step = 1;
    return ensureRoot(list);
}

void release(YsList& list)
{
    forgetKeyOrder(list);
    YkListHashFree(trieOf(list));
    InsertionRing::forEach(list.ring, freeNode);
}

bool reset(YsList& list)
{
    YkListDelList(&list);
    return ensureRoot(list);
}

void* find(const YsList& list, int key)
{
    const YsListNode* node = YkListHashFind(trieOf(list), key);
    return node ? node->element : nullptr;
}

bool addNew(YsList& list, int key, const void* element)
{
    OwnedNode node = makeNode(list.elementSize, element, key);
    if (!node || !ensureRoot(list) || !YkListHashInsNode(*trieOf(list), node.get())) return false;

    list.ring = InsertionRing::append(list.ring, node.release());
    list.capacity = std::max(list.capacity, key);
    ++list.count;
    noteKeyAdded(list, key);
    return true;
}

bool set(YsList& list, int key, const void* element)
{
    void* stored = find(list, key);
    if (!stored) return addNew(list, key, element);
    copyElement(stored, element, list.elementSize);
    return true;
}

bool insert(YsList& list, int key, const void* element)
{
    return find(list, key) || addNew(list, key, element);
}

bool remove(YsList& list, int first, int last)
{
    for (std::int64_t key = first; key <= last; ++key) {
        YsListNode* node = YkListHashFind(trieOf(list), static_cast<int>(key));
        if (!node) return false;

        removeFromTrie(*trieOf(list), node);
        list.ring = InsertionRing::unlink(list.ring, node);
        noteKeyRemoved(list, node->index);
        freeNode(node);
        --list.count;
    }
    return true;
}

} // namespace

constinit const Storage kKeyedStorage{
    .create = create,
    .release = release,
    .reset = reset,
    .find = find,
    .set = set,
    .insert = insert,
    .remove = remove,
    .grow = nothingToDo,
    .reverse = nothingToDo,
};

} // namespace tesk
