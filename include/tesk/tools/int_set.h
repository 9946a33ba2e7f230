// A set of ints. It starts as the caller's list, searched from end to end; when a value is added to seven,
// a keyed list of the members is built and answers from then on, while the caller's list is kept in step.
//
// A list with elements of the wrong size is reported with `YkListSizeError`, and the operation fails.
#pragma once

#include "tesk/tools/list_iteration.h"

struct YsIntSet {
    YsList* small; ///< the caller's list of ints, of any type, in order of addition; or null
    YsList* keyed; ///< the set's own list of single bytes under the members as keys; null until it is built
};
static_assert(offsetof(YsIntSet, keyed) == 8 && sizeof(YsIntSet) == 16);

/// Fills a record of the caller's, which `YkIntSetPurge` ends.
TESK_API void YkIntSetInit(YsList* values, YsIntSet* set);

/// Allocates a set over `values`. @return 0; 1 with `*out` null.
TESK_API int YkIntSetMk(YsList* values, YsIntSet** out);

/// Frees `*set`, which may be null, but not the caller's list, and clears the pointer. @return 0.
TESK_API int YkIntSetDel(YsIntSet** set);

/// Frees the keyed list, so that the set answers from the caller's list again. @return 0.
TESK_API int YkIntSetPurge(YsIntSet* set);

/// Empties both lists. @return 0, also for a null set; 1 when memory runs out.
TESK_API int YkIntSetReset(YsIntSet* set);

/// 1 for a set that is null or has no members, else 0.
TESK_API int YkIntSetEmpty(const YsIntSet* set);

/// 1 for a member, else 0.
TESK_API int YkIntSetContains(const YsIntSet* set, int value);

/// `*added`, unless that is null, tells whether `value` is new. @return 0; 1 with the members unchanged.
TESK_API int YkIntSetAdd(YsIntSet* set, int value, int* added);

/// @return 0, also for a set with neither list; 1 when `value` is no member or cannot be removed.
TESK_API int YkIntSetDelVal(YsIntSet* set, int value);

/// The keyed list, which stays the set's and is built now if need be. @return 0; 1 with `*out` null.
TESK_API int YkIntSetKeyList(YsIntSet* set, YsList** out);

/// Builds the keyed list if the caller's has seven values or more. @return 0; 1, also for a null set.
TESK_API int YkIntSetOptimize(YsIntSet* set);

/// `YkListItrInit2` on the caller's list, or on the keyed list when there is none.
TESK_API void YkIntSetItrInit(const YsIntSet* set, int direction, YsListItr* iterator);

/// Steps to the next member. @return 0; -1 at the end; 1 for a failure.
TESK_API int YkIntSetItr(YsListItr* iterator, int* value);

/// The first member in order of addition, and each one after it; null at the end or after a failure.
/// The address lies in the caller's list or in the iterator.
TESK_API int* YkIntSetBegin(const YsIntSet* set, YsListItr* iterator);
TESK_API int* YkIntSetIncr(YsListItr* iterator);
