// Identifiers of three components: their arithmetic, the generator of new ones, and lists of them.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// A component is null when it is 0 or -1, and negative when it is below -1.
struct YsId {
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
};
static_assert(offsetof(YsId, b) == 4 && offsetof(YsId, c) == 8 && sizeof(YsId) == 12);

/// Adds to each component, wrapping round. A sum that is null becomes 2, and the positive sum of a negative
/// component is negated.
TESK_API void YkIdAdd(YsId* id, int da, int db, int dc);

/// `YkIdAdd` with the result in `out`.
TESK_API void YkIdCombine(const YsId* source, const int delta[3], YsId* out);

/// `YkIdAdd` with one `delta` for all components.
TESK_API void YkIdIncr(YsId* id, int delta);

/// Negates the first component if it is positive. @return that component.
TESK_API int YkIdNegate(YsId* id);

/// 1 when the first component is negative, else 0.
TESK_API int YkIdIsNegative(const YsId* id);

/// 1 when all components are null, else 0.
TESK_API int YkIdNull(const YsId* id);

/// Set all components to 0 (and return 0), and to -1.
TESK_API int YkIdZero(YsId* id);
TESK_API void YkIdMinusOne(YsId* id);

/// 1 when all components are equal, else 0.
TESK_API int YkIdSame(const YsId* x, const YsId* y);

/// The host's measure of its memory in use, which goes into new identifiers.
TESK_API int YgMemUsed;

/// Gives the next identifier: a and b count up, and c is 1. The first one, and one in every million after it,
/// starts afresh from the C runtime's `rand`, which it seeds, and waits up to a second for that.
/// With a null `id`, the count restarts from the clock and `YgMemUsed` instead, though only once in any
/// second. For one thread at a time.
TESK_API void YkIdInit(YsId* id);

/// `YkIdInit` with null and then with `id`.
TESK_API void YkIdNew(YsId* id);

struct YsIdItem {
    YsId id;
    std::int32_t value;
    std::uint8_t flag;
};
static_assert(offsetof(YsIdItem, value) == 12 && offsetof(YsIdItem, flag) == 16 && sizeof(YsIdItem) == 20);

/// Items with different identifiers. The caller clears it, sets the step, and frees the block.
struct YsIdList {
    std::int32_t step; ///< by how many items the block grows; at least 1
    std::int32_t capacity;
    std::int32_t count;
    YsIdItem* items;
    std::int32_t sorted; ///< 1: by descending (a, b, c); 0: in order of insertion
};
static_assert(offsetof(YsIdList, capacity) == 4 && offsetof(YsIdList, count) == 8 &&
              offsetof(YsIdList, items) == 16 && offsetof(YsIdList, sorted) == 24 && sizeof(YsIdList) == 32);

/// Adds a copy of `item` unless its identifier is there; an unsorted list then answers as `YkIdOnList` does.
/// @return 0; 1 with the list unchanged when it is full and cannot grow.
TESK_API int YkIdListAdd(YsIdList* list, YsIdItem* item);

/// Sorts the list, which stays sorted from then on.
TESK_API void YkIdListSort(YsIdList* list);

/// 1 when the identifier of `item` is there, and `item` then gets the stored value and flag; else 0.
TESK_API int YkIdOnList(const YsIdList* list, YsIdItem* item);
