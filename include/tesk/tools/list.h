// The generic list: elements of one size, copied in by value, in one of six kinds of storage.
//
// Hosts read the header and the nodes directly, so their layouts are part of the interface. Results are 0 or
// 1 unless said otherwise, and a null list or element fails. After any failure the list can still be used
// and deleted. An element argument may point into the list itself. The address of an element holds until
// the element is removed or the storage grows or is converted. A list is for one thread at a time.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// How a list stores its elements. An index is a position from 0, except in a keyed list.
enum YsListType : int {
    kListKeyed = 0,   ///< nodes under sparse keys of any sign, which also keep their order of insertion
    kListLinked = 1,  ///< nodes on a doubly linked ring
    kListArray = 2,   ///< one block, or pages once a block would exceed `YgPageSize`
    kListPointer = 3, ///< an array of pointers to one block an element, so that elements never move
    kListSorted = 4,  ///< nodes in order of insertion, which a binary tree also holds in sorted order
    kListFixed = 5,   ///< one block that never grows
};

/// One element of a keyed, linked or sorted list.
struct YsListNode {
    std::int32_t index;   ///< keyed: the key; linked: the position at which it was once inserted
    YsListNode* next;     ///< linked, sorted: the ring; keyed: the chain of its leaf, which ends in null
    YsListNode* prev;     ///< the other way
    YsListNode* ringNext; ///< keyed: the ring in order of insertion
    YsListNode* ringPrev; ///< the other way
    void* element;        ///< a block of its own
};
static_assert(offsetof(YsListNode, next) == 8 && offsetof(YsListNode, prev) == 16 &&
              offsetof(YsListNode, ringNext) == 24 && offsetof(YsListNode, ringPrev) == 32 &&
              offsetof(YsListNode, element) == 40 && sizeof(YsListNode) == 48);

/// A record of a keyed list's trie, which branches on the key's hexadecimal digits, lowest first.
struct YsListHashNode {
    std::uint32_t count; ///< the nodes of a leaf, at most 6; 0 in a branch
    void* pointer; ///< a leaf's first node, by ascending key; or a branch's 16 children, each maybe null
};
static_assert(offsetof(YsListHashNode, pointer) == 8 && sizeof(YsListHashNode) == 16);

struct YsList {
    std::int32_t type; ///< a `YsListType`
    std::int32_t elementSize;
    std::int32_t count;
    std::int32_t capacity;         ///< array, pointer, fixed: the slots; keyed: the highest key ever, or 0
    std::int32_t step;             ///< array, pointer: by how many slots the list grows
    std::int32_t level;            ///< array: the levels of directories above the pages; 0 when flat
    std::int32_t directoryEntries; ///< paged: the entries of the top directory
    std::int32_t perPage;   ///< level 1: the elements of a page; level 2: the entries of a subdirectory
    std::int32_t perPage2;  ///< level 2: the elements of a page
    std::uint32_t reserved; ///< the library's own
    void* data;       ///< by type: trie root, first node, block or top directory, pointers, tree root, block
    YsListNode* ring; ///< keyed, sorted: the node inserted first
    void* user;       ///< sorted: the compare function, a `YsBintreeCompare`
};
static_assert(offsetof(YsList, elementSize) == 4 && offsetof(YsList, count) == 8 &&
              offsetof(YsList, capacity) == 12 && offsetof(YsList, step) == 16 &&
              offsetof(YsList, level) == 20 && offsetof(YsList, directoryEntries) == 24 &&
              offsetof(YsList, perPage) == 28 && offsetof(YsList, perPage2) == 32 &&
              offsetof(YsList, data) == 40 && offsetof(YsList, ring) == 48 && offsetof(YsList, user) == 56 &&
              sizeof(YsList) == 64);

/// Makes an empty list. Array and pointer lists get `initial` slots and grow by `step`, both at least 1;
/// a fixed list gets `initial` slots. Only a sorted list keeps `user`, as its compare function.
/// @return 0; 1 with `*out` null, and Tools alert 3 for an element size below 1.
TESK_API int YkListMk(int type, int elementSize, int initial, int step, void* user, YsList** out);

/// `YkListMk` for an array list that starts flat whatever its size; `YkResizeArr` keeps it so.
/// Another `type` fails with `*out` untouched.
TESK_API int YkMkArr(int type, int elementSize, int initial, int step, void* user, YsList** out);

/// Makes a flat array list, with a step of 4, that takes over a heap block of `count` elements.
TESK_API int YkArrCnvrtList(int elementSize, int count, void* array, YsList** out);

/// Fills the caller's `header` as a fixed list over the caller's `array`, which the list never frees.
/// A null array makes a list of no slots. Fails unless 0 <= `count` <= `capacity`.
TESK_API int YkListWrapArr(int elementSize, int count, int capacity, void* array, YsList* header);

/// Frees `*list`, which may be null, with its storage, and clears the pointer.
TESK_API void YkListDel(YsList** list);

/// Frees the storage and leaves an empty header with no capacity.
TESK_API void YkListDelList(YsList* list);

/// Empties the list; array, pointer and fixed lists keep their slots. 0 for a null list.
TESK_API int YkListReset(YsList* list);

/// `YkListDel` for a list of `YsList*` and each list in it. Elements of another size are reported with
/// `YkListSizeError` and left alone. @return 0.
TESK_API int YkListOfListDel(YsList** outer);

/// Tells the host "List size mismatch": for a user who finds elements of an unexpected size. @return 1.
TESK_API int YkListSizeError();

/// Hands `text`, unless it is null, to the host's stop handler.
TESK_API void YkStopError(const char* text);

/// Does nothing: a place for a breakpoint.
TESK_API void YkStopHere();

/// Stores a copy of `element` at `index`. A linked list takes an index up to its count, and one below 0
/// for its first element when it has one. A sorted list ignores the index and appends; without a compare
/// function it takes only its first element. Array, pointer and fixed lists take any slot and then count
/// up to it; the first two grow for it, but by no more than eleven steps at once.
TESK_API int YkListSet(YsList* list, int index, const void* element);

/// Inserts before `index`; -1 appends, except to a fixed list. Past the count it is `YkListSet`.
/// A key that exists keeps its element, which is no failure. A sorted list refuses.
TESK_API int YkListIns(YsList* list, int index, const void* element);

/// `YkListSet` at `count` indices from `first`. What was stored before a failure stays.
TESK_API int YkListFill(YsList* list, int first, int count, const void* element);

/// Appends `element`, after the highest key in a keyed list, unless the list holds it already.
/// `*index`, unless that is null, tells where it is; -1 after a failure.
TESK_API int YkListSetUnique(YsList* list, const void* element, int* index);

/// The address of the element at `index`, or of a spare slot below the capacity. @return 0; 1 with null.
TESK_API int YkListGetPtr(const YsList* list, int index, void** element);

/// `YkListGetPtr`, copying the element to `out`.
TESK_API int YkListGet(const YsList* list, int index, void* out);

/// 1 when the elements lie in one block, as in flat array and fixed lists, else 0.
TESK_API int YkListIsArray(const YsList* list);

/// The index of the first element with the same bytes on a walk in `direction`, a `YsListDirection`; or -1.
TESK_API int YkListIndexOf(const YsList* list, const void* element, int direction);

/// Removes `first` to `last` inclusive. Array, pointer and fixed lists refuse a range that is empty or not
/// wholly there; keyed and linked lists remove up to the first index that is missing and then fail.
/// A sorted list refuses.
TESK_API int YkListDelElem(YsList* list, int first, int last);

/// Removes every element with the same bytes. 0 for a null list or element.
TESK_API int YkListDelVal(YsList* list, const void* element);

/// Keeps the first `count` elements, and frees whole pages after them, or all storage for a count of 0
/// unless the list is fixed. Nothing happens when `count` is not below the capacity, as in any linked or
/// sorted list. Fails for a keyed list and for a count above the list's.
TESK_API int YkListDownsize(YsList* list, int count);

/// Adds `slots`, which is not negative, to the capacity of an array or pointer list. A flat list moves its
/// elements into pages when one directory suits the new size. Fails for a fixed list; others need nothing.
TESK_API int YkListResizeArr(YsList* list, int slots);

/// `YkListResizeArr`, but a flat array list stays flat.
TESK_API int YkResizeArr(YsList* list, int slots);

/// The address of slot `index` of an array or fixed list, which is not checked against the capacity.
/// @return 0; 1 with null when there is no such page.
TESK_API int YkListArrayPtr(const YsList* list, int index, void** element);

/// Allocates a node that is a ring of its own, with a copy of `element`; the caller owns both blocks.
TESK_API int YkListNodeNew(int elementSize, const void* element, YsListNode** out);

/// The node at `index` of a keyed, linked or sorted list. A negative position gives the first node.
TESK_API int LnkListSeekNode(const YsList* list, int index, YsListNode** out);

/// `YkListIns` for linked lists only; any negative index appends.
TESK_API int YkLnkLstInsNode(YsList* list, int index, const void* element);

/// Removes the node at `index` of a linked list and hands over its element, for the caller to free.
/// Does nothing, and returns 0, for a list of another type.
TESK_API int YkLnkLstDelNode(YsList* list, int index, void** element);
