// Operations on whole lists. Results are 0 or 1. A copy or concatenation that fails keeps what it had
// stored by then; a conversion that fails leaves its source as it was.
#pragma once

#include "tesk/tools/list.h"

/// Makes a list of the same type, capacity and step with the same elements; that of a fixed list is an
/// array list. `*out` is null for a null list and after a failure.
TESK_API int YkListCopy(const YsList* list, YsList** out);

/// Stores the elements of `source` in `target`: after its own when `append` is set, else over them; and in
/// `reverse` order if asked. Keyed lists copy only among themselves, key by key. A list cannot be appended
/// to itself, but can be reversed so. 0 for a null source.
TESK_API int YkListCopy2(const YsList* source, YsList* target, int append, int reverse);

/// Makes a copy of another `type`, with the elements at positions from 0; those of a keyed list in order of
/// insertion. `*out` is null, with the result 0, for a null list or the same type, and also for a linked
/// list asked to be a pointer list: that one is converted in place and keeps its elements' blocks.
/// No other type can become a sorted list with elements, for want of a compare function.
TESK_API int YkListCnvrt(int type, YsList* list, YsList** out);

/// `YkListCnvrt` in place.
TESK_API int YkListConvert(int type, YsList* list);

/// Empties `target`, another list, and then calls `HashConvertList`. Fails unless `keyed` is keyed.
TESK_API int YkKeyListCnvrt(const YsList* keyed, YsList* target);

/// Appends the elements of `keyed`, in order of insertion, to another list.
TESK_API int HashConvertList(const YsList* keyed, YsList* target);

/// With an `elementSize` above 0, frees the list's storage and makes it a flat array list that takes over
/// the heap block `*array` of `*count` elements. Otherwise hands the elements out in one block, null when
/// there are none, for the caller to free, and leaves the list without storage.
TESK_API int YkListCnvrtArr(int elementSize, YsList* list, int* count, void** array);

/// The block that holds the elements, which stays the list's; null for a null or empty list. Unless they
/// lie in one already, the list first becomes a flat array list, a keyed list in order of insertion.
TESK_API int YkListGetArray(YsList* list, void** array);

/// Moves the elements of `source` to the end of `target`, another list that is not keyed; a sorted target
/// takes only a fixed source. Unless either is fixed, `source` first gets the type of `target`, and linked
/// and pointer lists then hand over their elements' blocks. 0 for a null source.
TESK_API int YkListConcat(YsList* target, YsList* source);

/// Reverses the order of the elements. Nothing happens to a null or keyed list; a sorted list refuses.
TESK_API int YkListRvrs(YsList* list);
