// Copying, joining and reversing lists.
#include "tesk/tools/list_conversion.h"

#include "tools/containers/elements.h"
#include "tools/containers/lists.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

using namespace tesk;

namespace {

bool copyByKey(const YsList& source, YsList& target)
{
    return forEachElement(source, kListAsInserted, [&](int key, const void* element) {
        return YkListSet(&target, key, element) == kOk;
    });
}

/// Stores the elements of `source`, which has some, in `target` from position `start` on.
bool copyByPosition(const YsList& source, int direction, YsList& target, int start)
{
    const bool areBlocks = YkListIsArray(&source) && YkListIsArray(&target);
    if (areBlocks && direction == kListForward && source.count <= target.capacity - start) {
        const int size = source.elementSize;
        moveElements(elementAt(target.data, size, start), source.data, size, source.count);
        countUpTo(target, start + source.count - 1);
        return true;
    }
    return forEachElement(source, direction,
                          [&, position = start](int /*index*/, const void* element) mutable {
                              return YkListSet(&target, position++, element) == kOk;
                          });
}

/// A fixed list can neither take over storage nor give its own away.
bool concatenateByCopying(YsList& target, YsList& source)
{
    if (target.type == kListFixed && source.count > target.capacity - target.count) return false;
    return copyByPosition(source, kListForward, target, target.count) && YkListReset(&source) == kOk;
}

} // namespace

int YkListCopy(const YsList* list, YsList** out)
{
    *out = nullptr;
    if (!list) return kOk;

    const int type = list->type == kListFixed ? kListArray : list->type;
    OwnedList copy = makeList(type, list->elementSize, list->capacity, list->step, list->user);
    if (!copy || YkListCopy2(list, copy.get(), 0, 0) != kOk) return kFailure;
    *out = copy.release();
    return kOk;
}

int YkListCopy2(const YsList* source, YsList* target, int append, int reverse)
{
    if (!target) return kFailure;
    if (!source) return kOk;
    if (source->elementSize != target->elementSize) return kFailure;
    if (source->type == kListKeyed || target->type == kListKeyed)
        return resultOf(source->type == target->type && copyByKey(*source, *target));

    if (source == target) {
        if (append) return kFailure;
        return reverse ? YkListRvrs(target) : kOk;
    }
    if (source->count < 1) return kOk;
    const int direction = reverse ? kListBackward : kListForward;
    return resultOf(copyByPosition(*source, direction, *target, append ? target->count : 0));
}

int YkListConcat(YsList* target, YsList* source)
{
    if (!target) return kFailure;
    if (!source) return kOk;
    if (source == target || source->elementSize != target->elementSize || target->type == kListKeyed)
        return kFailure;
    if (source->count < 1) return kOk;

    if (target->type == kListFixed || source->type == kListFixed)
        return resultOf(concatenateByCopying(*target, *source));
    if (target->type == kListSorted || YkListConvert(target->type, source) != kOk) return kFailure;
    return resultOf(storageOf(*target).absorb(*target, *source));
}

int YkListRvrs(YsList* list)
{
    return resultOf(!list || list->count < 2 || storageOf(*list).reverse(*list));
}
