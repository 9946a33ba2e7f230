// Sorted lists: `data` is a binary tree of the nodes, and `ring` holds them all in order of insertion,
// also those that the compare function kept out of the tree.
#include "tesk/tools/binary_tree.h"

#include "tools/containers/nodes.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

namespace tesk {
namespace {

YsBintreeNode* treeOf(const YsList& list)
{
    return static_cast<YsBintreeNode*>(list.data);
}

void release(YsList& list)
{
    // Without a tree the ring is stale: the host has freed the tree or made a linked list of its nodes.
    YsBintreeNode* tree = treeOf(list);
    if (!tree) return;

    YkBintreeDel2(&tree);
    Ring::forEach(list.ring, freeNode);
}

bool set(YsList& list, int /*index*/, const void* element)
{
    YsBintreeNode* tree = treeOf(list);
    if (!tree && YkBintreeMk(&tree) != kOk) return false;
    list.data = tree;

    YsListNode* node = nullptr;
    const auto compare = reinterpret_cast<YsBintreeCompare>(list.user);
    if (YkBintreeIns(tree, compare, list.elementSize, element, &node) != kOk) return false;

    list.ring = Ring::append(list.ring, node);
    ++list.count;
    return true;
}

} // namespace

constinit const Storage kSortedStorage{
    .create = nothingToDo,
    .release = release,
    .reset = resetByReleasing,
    .find = findOnRing,
    .set = set,
    .grow = nothingToDo,
    .shrink = nothingToDo,
};

} // namespace tesk
