// The index of a keyed list: a 16-way trie over the key's digits, lowest first, with short chains as leaves.
#pragma once

#include "tesk/tools/list.h"

namespace tesk {

/// Null once the list's storage has been released.
inline YsListHashNode* trieOf(const YsList& list)
{
    return static_cast<YsListHashNode*>(list.data);
}

/// The node of `key`, or null. The root may be null.
YsListNode* YkListHashFind(const YsListHashNode* root, int key);

/// Adds a node whose key is not there yet. @return false when memory runs out; all other nodes then stay.
bool YkListHashInsNode(YsListHashNode& root, YsListNode* node);

/// Takes a node out of its leaf. Branches are never merged again.
void removeFromTrie(YsListHashNode& root, YsListNode* node);

/// Frees the records of a trie, which may be null, but not its nodes.
void YkListHashFree(YsListHashNode* record);

} // namespace tesk
