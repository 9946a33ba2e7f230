// Working with lists of any type.
#pragma once

#include "tesk/tools/list_iteration.h"
#include "tools/result.h"

#include <memory>
#include <optional>

namespace tesk {

/// What `YkListItrPtr` returns after the last element.
inline constexpr int kEndOfList = -1;

struct DeleteList {
    void operator()(YsList* list) const { YkListDel(&list); }
};

using OwnedList = std::unique_ptr<YsList, DeleteList>;

/// A header with no storage yet; null, with the failure logged, also for an element size below 1.
OwnedList allocateHeader(int type, int elementSize);

/// `YkListMk`, with null for a failure.
OwnedList makeList(int type, int elementSize, int initial, int step, void* user = nullptr);

inline bool isFlatArray(const YsList& list)
{
    return list.type == kListArray && list.level == 0;
}

/// Calls `visit(index, element)` until it returns false. @return whether the walk came to the list's end.
template <typename Visit>
bool forEachElement(const YsList& list, int direction, Visit visit)
{
    YsListItr iterator;
    YkListItrInit2(&list, direction, &iterator);
    for (void* element = nullptr;;) {
        const int result = YkListItrPtr(&iterator, &element);
        if (result != kOk) return result == kEndOfList;
        if (!visit(iterator.index, element)) return false;
    }
}

/// `YkListIndexOf`, for callers who must tell the key -1 from no match.
std::optional<int> indexOf(const YsList& list, const void* element, int direction = kListAsInserted);

/// Stores `element` after the last position or the highest key. @return its index; nothing for a failure.
std::optional<int> append(YsList& list, const void* element);

/// Stores each element of `source`, another list, at the count of `target`.
bool appendAll(YsList& target, const YsList& source, int direction);

} // namespace tesk
