// Walking, searching and sorting the generic list. An iterator holds while its list is not changed.
#pragma once

#include "tesk/tools/list.h"

enum YsListDirection : int {
    kListAsInserted = 0, ///< keyed lists in order of insertion, others forward
    kListForward = 1,    ///< by ascending position or key
    kListBackward = 2,   ///< by descending position or key
};

/// The short iterator: a place in a list.
struct YsListCursor {
    std::int32_t index; ///< the current position or key
    YsListNode* node; ///< null before the first step; then the current node, or only a mark that is not null
};
static_assert(offsetof(YsListCursor, node) == 8 && sizeof(YsListCursor) == 16);

/// The full iterator, which knows its list and its direction.
struct YsListItr : YsListCursor {
    std::int32_t direction;
    const YsList* list;
    std::int32_t lowestKey; ///< where a backward walk of a keyed list ends
};
static_assert(sizeof(YsListItr) == 40);

/// Negative when `a` sorts before `b`, 0 when they are equal, positive when it sorts after.
using YsCompare = int (*)(const void* a, const void* b);

/// Sets `iterator` before the first element of a walk over `list`, which may be null.
TESK_API void YkListItrInit2(const YsList* list, int direction, YsListItr* iterator);

/// Steps to the next element. A walk by key costs about as much as sorting the keys, however far apart they
/// lie; the list may keep them sorted for later walks, so even walking is for one thread at a time.
/// @return 0 with its address; -1 at the end; 1 for a null iterator or a missing page.
TESK_API int YkListItrPtr(YsListItr* iterator, void** element);

/// `YkListItrPtr`, copying the element to `out`.
TESK_API int YkListItr(YsListItr* iterator, void* out);

/// Sets `cursor` for `YkListGetPrvPtr` when `direction` is backward, else for `YkLstGetNxtPtr`.
/// @return the index at which the walk starts.
TESK_API int YkListItrInit(const YsList* list, int direction, YsListCursor* cursor);

/// Steps forward, by key in a keyed list. At the end `*element` is null and the result is 0; but array,
/// pointer and fixed lists go on through their spare slots and then give 1, as does an empty ring.
TESK_API int YkLstGetNxtPtr(const YsList* list, YsListCursor* cursor, void** element);

/// Steps backward. Linked and keyed lists end with a null element and 0, the latter before any negative
/// key; others end with 1.
TESK_API int YkListGetPrvPtr(const YsList* list, YsListCursor* cursor, void** element);

/// Inserts into a linked list `before` the cursor's node, or else after it. The cursor stays.
/// Fails before the cursor's first step.
TESK_API int YkLnkLstLocIns(YsList* list, const YsListCursor* cursor, int before, const void* element);

/// Sorts an array, pointer or fixed list by moving the elements' bytes. Equal elements may change order.
/// With a `compare` that contradicts itself the list still keeps all its elements.
TESK_API int YkListSort(YsList* list, YsCompare compare);

/// Leaves the list as it is and allocates its indices in sorted order, for the caller to free; null for a
/// null or empty list. The order of equal elements is that of the C runtime's `qsort`.
TESK_API int YkListSort2(const YsList* list, YsCompare compare, std::uint32_t** permutation);

/// `YkListSort2`, with equal elements in the order of their indices.
TESK_API int YkListSort3(const YsList* list, YsCompare compare, std::uint32_t** permutation);

/// Looks for an element with `compare(key, element)` 0: from the start, or by bisection when given a
/// `permutation` that sorts the list. When none is found, `*index` is -1; but after a bisection it is the
/// element just below the key, unless the search ended on the lowest element, and 0 in a list of one.
/// @return 0, found or not; 1 when an element cannot be read.
TESK_API int YkListSrch(const YsList* list, const std::uint32_t* permutation, const void* key,
                        YsCompare compare, int* found, int* index);
