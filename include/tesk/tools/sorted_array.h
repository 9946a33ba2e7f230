// Keeping the caller's array of `size`-byte elements in ascending order, by bisection; and sorted pairs.
//
// Compare functions get the key first and answer as for `qsort`. The order is never checked, and before an
// insertion the caller provides room for one more element. The functions named ...ForNL are for arrays that
// are not quite in order: when bisection misses, they try each element but the first.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

using YsKeyCompare = int (*)(const void* key, const void* element);
using YsSizedCompare = int (*)(const void* key, const void* element, int size);
using YsContextCompare = int (*)(void* context1, void* context2, const void* key, const void* element);
using YsContextRelease = void (*)(void* context1, void* context2, void* element);

/// @return 1 with the address of an element equal to `key` in `*out`; 0 with null.
TESK_API int YkSortFind(void* base, int count, int size, const void* key, YsSizedCompare compare, void** out);
TESK_API int YkSortFind2(void* base, int count, int size, const void* key, YsContextCompare compare,
                         void** out, void* context1, void* context2);
TESK_API int YkSortFindForNL(void* base, int count, int size, const void* key, YsContextCompare compare,
                             void** out, void* context1, void* context2);

/// Both insert a copy of `element`, right after the equal one if the search meets any. @return 1.
TESK_API int YkSortIns(void* base, int* count, int size, const void* element, YsKeyCompare compare);
TESK_API int YkSortInsForNL(void* base, int* count, int size, const void* element, YsKeyCompare compare);

/// Inserts a copy of `element` unless an equal one is there. @return 1 when it did, else 0.
TESK_API int YkSortIns2(void* base, int* count, int size, const void* element, YsKeyCompare compare);

/// Remove one element equal to `key`, which `release` sees first unless it is null.
/// @return 1; 0 when there is none.
TESK_API int YkSortDel(void* base, int* count, int size, const void* key, YsKeyCompare compare);
TESK_API int YkSortDel2(void* base, int* count, int size, const void* key, YsContextCompare compare,
                        YsContextRelease release, void* context1, void* context2);
TESK_API int YkSortDelForNL(void* base, int* count, int size, const void* key, YsContextCompare compare,
                            YsContextRelease release, void* context1, void* context2);

/// Sorts into descending order.
TESK_API void YkSortInt(int* values, int count);

struct YsPair {
    std::int32_t key;
    std::int32_t value;
};
static_assert(offsetof(YsPair, value) == 4 && sizeof(YsPair) == 8);

/// Pairs by descending key; keys may repeat. The caller clears it, sets the step, and frees the block.
struct YsPairList {
    std::int32_t step; ///< by how many pairs the block grows; at least 1
    std::int32_t capacity;
    std::int32_t count;
    YsPair* pairs;
    std::int32_t sorted; ///< 1 once a pair has been added
};
static_assert(offsetof(YsPairList, capacity) == 4 && offsetof(YsPairList, count) == 8 &&
              offsetof(YsPairList, pairs) == 16 && offsetof(YsPairList, sorted) == 24 &&
              sizeof(YsPairList) == 32);

/// @return 0; 1 with the list unchanged when it cannot grow.
TESK_API int YkPairAdd(YsPairList* list, int key, int value);

/// @return 1 with the value of a pair with that key in `*value`, which may be null; 0 with 0 there.
TESK_API int YkPairIsOnList(const YsPairList* list, int key, int* value);
