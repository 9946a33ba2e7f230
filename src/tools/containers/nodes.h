// The nodes of keyed, linked and sorted lists, and the rings that they form.
#pragma once

#include "tesk/tools/list.h"

#include <memory>

namespace tesk {

/// Frees a node with its element.
void freeNode(YsListNode* node);

struct FreeNode {
    void operator()(YsListNode* node) const { freeNode(node); }
};

using OwnedNode = std::unique_ptr<YsListNode, FreeNode>;

/// A node with a copy of `element`; null when memory runs out.
OwnedNode makeNode(int elementSize, const void* element, int index = 0);

/// A ring through one pair of a node's links. It is known by its first node, which is null when it is empty.
template <YsListNode* YsListNode::*kNext, YsListNode* YsListNode::*kPrev>
struct RingOver {
    /// Puts the ring that starts at `first` into another one, just before `place`.
    static void spliceBefore(YsListNode* place, YsListNode* first)
    {
        YsListNode* const last = first->*kPrev;
        YsListNode* const previous = place->*kPrev;
        previous->*kNext = first;
        first->*kPrev = previous;
        last->*kNext = place;
        place->*kPrev = last;
    }

    /// Puts `node` last, whatever its links were. @return the ring's first node.
    [[nodiscard]] static YsListNode* append(YsListNode* first, YsListNode* node)
    {
        node->*kNext = node->*kPrev = node;
        if (!first) return node;
        spliceBefore(first, node);
        return first;
    }

    /// @return the first node of what is left.
    [[nodiscard]] static YsListNode* unlink(YsListNode* first, YsListNode* node)
    {
        YsListNode* const next = node->*kNext;
        if (next == node) return nullptr;
        (node->*kPrev)->*kNext = next;
        next->*kPrev = node->*kPrev;
        return node == first ? next : first;
    }

    /// `visit` may free or relink the node that it is given.
    template <typename Visit>
    static void forEach(YsListNode* first, Visit visit)
    {
        if (!first) return;
        const YsListNode* const last = first->*kPrev;
        for (YsListNode* next = first; next;) {
            YsListNode* const node = next;
            next = node == last ? nullptr : node->*kNext;
            visit(node);
        }
    }
};

/// The ring of a linked or sorted list, and that of a keyed list.
using Ring = RingOver<&YsListNode::next, &YsListNode::prev>;
using InsertionRing = RingOver<&YsListNode::ringNext, &YsListNode::ringPrev>;

inline bool hasNodesByPosition(const YsList& list)
{
    return list.type == kListLinked || list.type == kListSorted;
}

/// The first node of a keyed, linked or sorted list.
inline YsListNode* firstNode(const YsList& list)
{
    return list.type == kListLinked ? static_cast<YsListNode*>(list.data) : list.ring;
}

/// The node at `position` of a linked or sorted list, reached from the nearer end; null when there is none.
YsListNode* nodeAt(const YsList& list, int position);

/// `Storage::find` of linked and sorted lists.
void* findOnRing(const YsList& list, int position);

} // namespace tesk
