#include "tools/containers/key_order.h"

#include "tools/containers/key_trie.h"
#include "tools/containers/nodes.h"
#include "tools/result.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

using namespace tesk;

namespace {

/// About what a search among the sorted keys costs.
constexpr int kMostProbes = 16;

/// For a list that has its root.
std::set<int>*& sortedKeysOf(const YsList& list)
{
    return static_cast<KeyedRoot*>(list.data)->sortedKeys;
}

bool ensureSortedKeys(const YsList& list)
{
    if (sortedKeysOf(list)) return true;
    return unlessOutOfMemory(false, [&] {
        auto keys = std::make_unique<std::set<int>>();
        InsertionRing::forEach(list.ring, [&](const YsListNode* node) { keys->insert(node->index); });
        sortedKeysOf(list) = keys.release();
        return true;
    });
}

std::optional<int> nextAmongSorted(const std::set<int>& keys, int from, int sense)
{
    if (sense > 0) {
        const auto next = keys.lower_bound(from);
        return next == keys.end() ? std::nullopt : std::optional(*next);
    }
    const auto above = keys.upper_bound(from);
    return above == keys.begin() ? std::nullopt : std::optional(*std::prev(above));
}

std::optional<int> nextOnRing(const YsList& list, int from, int sense)
{
    const auto precedes = [=](int a, int b) { return sense > 0 ? a < b : a > b; };
    std::optional<int> next;
    InsertionRing::forEach(list.ring, [&](const YsListNode* node) {
        if (!precedes(node->index, from) && (!next || precedes(node->index, *next))) next = node->index;
    });
    return next;
}

} // namespace

void tesk::noteKeyAdded(const YsList& list, int key)
{
    std::set<int>* keys = sortedKeysOf(list);
    if (keys && !unlessOutOfMemory(false, [&] { return keys->insert(key).second; })) forgetKeyOrder(list);
}

void tesk::noteKeyRemoved(const YsList& list, int key)
{
    if (std::set<int>* keys = sortedKeysOf(list)) keys->erase(key);
}

void tesk::forgetKeyOrder(const YsList& list)
{
    if (list.data) delete std::exchange(sortedKeysOf(list), nullptr);
}

const YsListNode* tesk::nearestKey(const YsList& list, std::int64_t from, int sense, std::int64_t span)
{
    if (list.count < 1) return nullptr;
    for (int distance = 0; distance < std::min<std::int64_t>(span, kMostProbes); ++distance)
        if (const YsListNode* node = YkListHashFind(trieOf(list), static_cast<int>(from + sense * distance)))
            return node;
    if (span <= kMostProbes) return nullptr;

    const auto start = static_cast<int>(from);
    const std::optional<int> key = ensureSortedKeys(list) ? nextAmongSorted(*sortedKeysOf(list), start, sense)
                                                          : nextOnRing(list, start, sense);
    return key && (*key - from) * sense < span ? YkListHashFind(trieOf(list), *key) : nullptr;
}
