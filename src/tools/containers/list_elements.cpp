// Storing, reading and removing the elements of a list, whatever its type.
#include "tesk/tools/list.h"

#include "tools/containers/elements.h"
#include "tools/containers/lists.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/result.h"

#include <climits>
#include <cstring>

using namespace tesk;

namespace {

constexpr int kNoIndex = -1;

bool areSame(const YsList& list, const void* a, const void* b)
{
    return std::memcmp(a, b, list.elementSize) == 0;
}

/// From the end, so that each removal moves only elements that stay.
bool removeMatchesFromEnd(YsList& list, const void* element)
{
    const Storage& storage = storageOf(list);
    for (int index = list.count - 1; index >= 0; --index) {
        const void* stored = storage.find(list, index);
        if (!stored || (areSame(list, stored, element) && !storage.remove(list, index, index))) return false;
    }
    return true;
}

bool removeMatchesFromStart(YsList& list, const void* element)
{
    while (const std::optional<int> index = indexOf(list, element))
        if (!storageOf(list).remove(list, *index, *index)) return false;
    return true;
}

} // namespace

std::optional<int> tesk::indexOf(const YsList& list, const void* element, int direction)
{
    std::optional<int> match;
    forEachElement(list, direction, [&](int index, const void* stored) {
        if (areSame(list, stored, element)) match = index;
        return !match;
    });
    return match;
}

std::optional<int> tesk::append(YsList& list, const void* element)
{
    const bool isKeyed = list.type == kListKeyed;
    if (isKeyed && list.capacity == INT_MAX) return std::nullopt;

    const int index = isKeyed ? list.capacity + 1 : list.count;
    if (!storageOf(list).set(list, index, element)) return std::nullopt;
    return index;
}

bool tesk::appendAll(YsList& target, const YsList& source, int direction)
{
    return forEachElement(source, direction, [&](int /*index*/, const void* element) {
        return storageOf(target).set(target, target.count, element);
    });
}

int YkListSet(YsList* list, int index, const void* element)
{
    if (!list || !element) return kFailure;

    // By far the commonest case, and so short that the dispatch would double its cost.
    if (list->type == kListArray && isSlot(*list, index)) [[likely]]
        return resultOf(storeInSlot(*list, index, element));
    return resultOf(storageOf(*list).set(*list, index, element));
}

int YkListIns(YsList* list, int index, const void* element)
{
    return resultOf(list && element && storageOf(*list).insert(*list, index, element));
}

int YkListFill(YsList* list, int first, int count, const void* element)
{
    if (count < 1) return kOk;
    if (!list || !element) return kFailure;
    const HeldElement held(*list, element);
    if (!held) return kFailure;

    for (std::int64_t index = first; index - first < count; ++index)
        if (index > INT_MAX || YkListSet(list, static_cast<int>(index), held.get()) != kOk) return kFailure;
    return kOk;
}

int YkListSetUnique(YsList* list, const void* element, int* index)
{
    std::optional<int> place;
    if (list && element) {
        place = indexOf(*list, element);
        if (!place) place = append(*list, element);
    }
    if (index) *index = place.value_or(kNoIndex);
    return resultOf(place.has_value());
}

int YkListGetPtr(const YsList* list, int index, void** element)
{
    *element = list ? storageOf(*list).find(*list, index) : nullptr;
    return resultOf(*element != nullptr);
}

int YkListGet(const YsList* list, int index, void* out)
{
    void* element = nullptr;
    if (!out || YkListGetPtr(list, index, &element) != kOk) return kFailure;
    copyElement(out, element, list->elementSize);
    return kOk;
}

int YkListIsArray(const YsList* list)
{
    return list && (list->type == kListArray || list->type == kListFixed) && list->level == 0;
}

int YkListIndexOf(const YsList* list, const void* element, int direction)
{
    return list && element ? indexOf(*list, element, direction).value_or(kNoIndex) : kNoIndex;
}

int YkListDelElem(YsList* list, int first, int last)
{
    return resultOf(list && storageOf(*list).remove(*list, first, last));
}

int YkListDelVal(YsList* list, const void* element)
{
    if (!list || list->count < 1 || !element) return kOk;
    const HeldElement held(*list, element);
    if (!held) return kFailure;

    const bool shifts = list->type == kListArray || list->type == kListFixed;
    return resultOf(shifts ? removeMatchesFromEnd(*list, held.get())
                           : removeMatchesFromStart(*list, held.get()));
}
