// The unbalanced binary tree of sorted lists, which can also be used on its own.
#pragma once

#include "tesk/tools/list.h"

struct YsBintreeNode {
    YsBintreeNode* left;
    YsBintreeNode* right;
    YsListNode* node; ///< null in the root of an empty tree
};
static_assert(offsetof(YsBintreeNode, right) == 8 && offsetof(YsBintreeNode, node) == 16 &&
              sizeof(YsBintreeNode) == 24);

/// 0 sends the new element to the right, 2 keeps it out of the tree, anything else sends it to the left.
using YsBintreeCompare = int (*)(const void* newElement, const void* treeElement);

/// Allocates the root of an empty tree. @return 0; 1 with `*out` null.
TESK_API int YkBintreeMk(YsBintreeNode** out);

/// Places a new node with a copy of `element`. A node that `compare` keeps out is the caller's to free.
/// An empty tree takes the node without calling `compare`, which may then be null.
/// @return 0 with the node in `*out`; 1, also for a null argument, with the tree unchanged.
TESK_API int YkBintreeIns(YsBintreeNode* root, YsBintreeCompare compare, int elementSize, const void* element,
                          YsListNode** out);

/// Frees the tree, which may be null, with its nodes and their elements, and clears the pointer. @return 0.
TESK_API int YkBintreeDel(YsBintreeNode** root);

/// `YkBintreeDel`, but the nodes and their elements stay.
TESK_API int YkBintreeDel2(YsBintreeNode** root);

/// Moves the nodes, from left to right, into a new linked list and frees the tree. When that was the tree of
/// a sorted list, clear its `data`: it can then be reset or deleted. @return 0; 1 with the tree unchanged.
TESK_API int YkBintreeToList(int elementSize, YsBintreeNode* root, YsList** out);
