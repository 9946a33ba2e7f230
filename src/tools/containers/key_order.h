// The order of a keyed list's keys, of which its trie knows nothing.
//
// Dense keys are simply probed one after another. The first walk to meet a wide gap sorts the keys into a
// set, which the list keeps up to date from then on; a list that is never walked so pays nothing for it.
#pragma once

#include "tesk/tools/list.h"

#include <cstdint>
#include <set>

namespace tesk {

/// What `data` of a keyed list points to. Hosts see only the root of the trie.
struct KeyedRoot : YsListHashNode {
    std::set<int>* sortedKeys; ///< all the keys, or null
};

/// Keep the order in step with a list that has just gained or lost `key`.
void noteKeyAdded(const YsList& list, int key);
void noteKeyRemoved(const YsList& list, int key);

/// Frees the sorted keys, if the list has any.
void forgetKeyOrder(const YsList& list);

/// The node with the first key among the `span` keys from `from` on, upwards for a `sense` of 1 and downwards
/// for -1; or null. Without memory for the sorted keys it is slower, but does not fail.
const YsListNode* nearestKey(const YsList& list, std::int64_t from, int sense, std::int64_t span);

} // namespace tesk
