#include "tools/containers/key_trie.h"

#include "tools/memory/block.h"

#include <span>

using namespace tesk;

namespace {

constexpr int kDigitBits = 4;
constexpr int kFanOut = 1 << kDigitBits;

/// The keys of a leaf below all eight digits are equal, so that one never fills and the depth is bounded.
constexpr std::uint32_t kLeafSize = 6;

bool isBranch(const YsListHashNode& record)
{
    return record.count == 0 && record.pointer;
}

std::span<YsListHashNode*, kFanOut> childrenOf(const YsListHashNode& branch)
{
    return std::span<YsListHashNode*, kFanOut>(static_cast<YsListHashNode**>(branch.pointer), kFanOut);
}

YsListHashNode*& childFor(const YsListHashNode& branch, int key, int depth)
{
    return childrenOf(branch)[(static_cast<std::uint32_t>(key) >> (depth * kDigitBits)) % kFanOut];
}

/// The child for `key`, which starts as an empty leaf; null when memory runs out.
YsListHashNode* ensureChildFor(const YsListHashNode& branch, int key, int depth)
{
    YsListHashNode*& child = childFor(branch, key, depth);
    if (!child) child = allocateCleared<YsListHashNode>().release();
    return child;
}

/// The leaf that would hold `key`, or null.
template <typename Record>
Record* leafFor(Record* record, int key)
{
    for (int depth = 0; record && isBranch(*record); ++depth) record = childFor(*record, key, depth);
    return record;
}

YsListNode* chainOf(const YsListHashNode& leaf)
{
    return static_cast<YsListNode*>(leaf.pointer);
}

/// Makes neighbours of two nodes of a leaf; null stands for an end of its chain.
void join(YsListHashNode& leaf, YsListNode* previous, YsListNode* next)
{
    if (next) next->prev = previous;
    if (previous)
        previous->next = next;
    else
        leaf.pointer = next;
}

void addToLeaf(YsListHashNode& leaf, YsListNode* node)
{
    YsListNode* previous = nullptr;
    YsListNode* next = chainOf(leaf);
    for (; next && next->index < node->index; next = next->next) previous = next;
    join(leaf, previous, node);
    join(leaf, node, next);
    ++leaf.count;
}

void freeChildren(const YsListHashNode& branch)
{
    for (YsListHashNode* child : childrenOf(branch)) YkListHashFree(child);
    std::free(branch.pointer);
}

/// Turns a leaf into a branch. All is allocated before any node moves, so a failure changes nothing.
bool split(YsListHashNode& leaf, int depth)
{
    const YsListHashNode branch{0, allocateCleared<void*>(kFanOut).release()};
    if (!branch.pointer) return false;
    for (const YsListNode* node = chainOf(leaf); node; node = node->next) {
        if (ensureChildFor(branch, node->index, depth)) continue;
        freeChildren(branch);
        return false;
    }

    for (YsListNode* next = chainOf(leaf); next;) {
        YsListNode* const node = next;
        next = node->next;
        addToLeaf(*childFor(branch, node->index, depth), node);
    }
    leaf = branch;
    return true;
}

} // namespace

YsListNode* tesk::YkListHashFind(const YsListHashNode* root, int key)
{
    const YsListHashNode* leaf = leafFor(root, key);
    YsListNode* node = leaf ? chainOf(*leaf) : nullptr;
    while (node && node->index < key) node = node->next;
    return node && node->index == key ? node : nullptr;
}

bool tesk::YkListHashInsNode(YsListHashNode& root, YsListNode* node)
{
    YsListHashNode* record = &root;
    for (int depth = 0; isBranch(*record) || record->count == kLeafSize; ++depth) {
        if (!isBranch(*record) && !split(*record, depth)) return false;
        record = ensureChildFor(*record, node->index, depth);
        if (!record) return false;
    }
    addToLeaf(*record, node);
    return true;
}

void tesk::removeFromTrie(YsListHashNode& root, YsListNode* node)
{
    YsListHashNode& leaf = *leafFor(&root, node->index);
    join(leaf, node->prev, node->next);
    --leaf.count;
}

void tesk::YkListHashFree(YsListHashNode* record)
{
    if (record && isBranch(*record)) freeChildren(*record);
    std::free(record);
}
