#include "tesk/tools/identifier.h"

#include "tesk/tools/sorted_array.h"
#include "tools/containers/bisection.h"
#include "tools/containers/record_list.h"
#include "tools/result.h"

#include <compare>
#include <cstdlib>
#include <tuple>

using namespace tesk;

namespace {

auto componentsOf(const void* item)
{
    const YsId& id = static_cast<const YsIdItem*>(item)->id;
    return std::tie(id.a, id.b, id.c);
}

/// Orders items by descending identifier.
int YkIdCmp(const void* x, const void* y)
{
    const auto order = componentsOf(y) <=> componentsOf(x);
    return std::is_gt(order) - std::is_lt(order);
}

const YsIdItem* find(const YsIdList& list, const YsIdItem& key)
{
    const int count = list.items ? list.count : 0;
    if (list.sorted) {
        const Probe probe = bisect(count, [&](int position) { return YkIdCmp(&key, &list.items[position]); });
        return probe.isMatch() ? &list.items[probe.position] : nullptr;
    }
    for (int position = 0; position < count; ++position)
        if (YkIdSame(&list.items[position].id, &key.id)) return &list.items[position];
    return nullptr;
}

} // namespace

int YkIdListAdd(YsIdList* list, YsIdItem* item)
{
    // The item may lie in the block, so it is done with before that moves.
    const bool isNewToUnsorted = !list->sorted && !YkIdOnList(list, item);
    const YsIdItem copy = *item;
    if (!makeRoomForOne(*list, list->items)) return kFailure;

    if (list->sorted) YkSortIns2(list->items, &list->count, sizeof copy, &copy, YkIdCmp);
    if (isNewToUnsorted) list->items[list->count++] = copy;
    return kOk;
}

void YkIdListSort(YsIdList* list)
{
    if (list->items && list->count > 0) std::qsort(list->items, list->count, sizeof(YsIdItem), YkIdCmp);
    list->sorted = 1;
}

int YkIdOnList(const YsIdList* list, YsIdItem* item)
{
    const YsIdItem* stored = find(*list, *item);
    if (stored) *item = *stored;
    return stored != nullptr;
}
