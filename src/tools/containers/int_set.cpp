#include "tesk/tools/int_set.h"

#include "tools/containers/lists.h"
#include "tools/memory/block.h"
#include "tools/result.h"

using namespace tesk;

namespace {

/// Up to this many values, searching the caller's list is as quick as a lookup by key.
constexpr int kSmallLimit = 7;

/// The element of the keyed list, where only the keys mean anything.
constexpr std::uint8_t kFiller = 0;

/// True for a null list. A mismatch is reported to the host.
bool hasElementsOf(const YsList* list, int size)
{
    if (!list || list->elementSize == size) return true;
    YkListSizeError();
    return false;
}

bool holdsValues(const YsList* list)
{
    return hasElementsOf(list, sizeof(int));
}

bool holdsKeys(const YsList* list)
{
    return hasElementsOf(list, sizeof kFiller);
}

bool isUsable(const YsIntSet* set)
{
    return set && holdsValues(set->small) && holdsKeys(set->keyed);
}

bool isMember(const YsIntSet& set, int value)
{
    void* element = nullptr;
    if (set.keyed) return YkListGetPtr(set.keyed, value, &element) == kOk;
    return set.small && indexOf(*set.small, &value);
}

/// The set gets the keyed list only when that is complete.
bool ensureKeyed(YsIntSet& set)
{
    if (set.keyed) return true;
    if (!holdsValues(set.small)) return false;

    OwnedList keyed = makeList(kListKeyed, sizeof kFiller, 1, 1);
    const auto addKey = [&](int /*index*/, const void* value) {
        return YkListSet(keyed.get(), *static_cast<const int*>(value), &kFiller) == kOk;
    };
    if (!keyed || (set.small && !forEachElement(*set.small, kListAsInserted, addKey))) return false;
    set.keyed = keyed.release();
    return true;
}

bool isSmall(const YsIntSet& set)
{
    return set.small && set.small->count < kSmallLimit;
}

/// Into both lists or into neither.
bool addNew(YsIntSet& set, int value)
{
    if (set.keyed && YkListSet(set.keyed, value, &kFiller) != kOk) return false;
    if (!set.small || append(*set.small, &value)) return true;
    if (set.keyed) YkListDelElem(set.keyed, value, value);
    return false;
}

/// The list that is counted and walked.
const YsList* leadingList(const YsIntSet* set)
{
    if (!set) return nullptr;
    return set->small ? set->small : set->keyed;
}

/// `YkListItrPtr`, for the member instead of the element.
int stepToMember(YsListItr* iterator, int*& member)
{
    member = nullptr;
    if (!iterator) return kFailure;
    const YsList* list = iterator->list;
    const bool isOverKeys = list && list->type == kListKeyed && list->elementSize == sizeof kFiller;
    if (!isOverKeys && !holdsValues(list)) return kFailure;

    void* element = nullptr;
    const int result = YkListItrPtr(iterator, &element);
    if (result == kOk) member = isOverKeys ? &iterator->index : static_cast<int*>(element);
    return result;
}

} // namespace

void YkIntSetInit(YsList* values, YsIntSet* set)
{
    if (set) *set = {values, nullptr};
}

int YkIntSetMk(YsList* values, YsIntSet** out)
{
    *out = allocate<YsIntSet>().release();
    YkIntSetInit(values, *out);
    return resultOf(*out != nullptr);
}

int YkIntSetDel(YsIntSet** set)
{
    if (!set) return kOk;
    YkIntSetPurge(*set);
    freeAndClear(*set);
    return kOk;
}

int YkIntSetPurge(YsIntSet* set)
{
    if (set) YkListDel(&set->keyed);
    return kOk;
}

int YkIntSetReset(YsIntSet* set)
{
    if (!set) return kOk;
    const bool isSmallReset = YkListReset(set->small) == kOk;
    return resultOf(YkListReset(set->keyed) == kOk && isSmallReset);
}

int YkIntSetEmpty(const YsIntSet* set)
{
    const YsList* list = leadingList(set);
    return !list || list->count < 1;
}

int YkIntSetContains(const YsIntSet* set, int value)
{
    return set && (set->keyed ? holdsKeys(set->keyed) : holdsValues(set->small)) && isMember(*set, value);
}

int YkIntSetAdd(YsIntSet* set, int value, int* added)
{
    if (added) *added = 0;
    if (!isUsable(set) || (!isSmall(*set) && !ensureKeyed(*set))) return kFailure;
    if (isMember(*set, value)) return kOk;

    if (!addNew(*set, value)) return kFailure;
    if (added) *added = 1;
    return kOk;
}

int YkIntSetDelVal(YsIntSet* set, int value)
{
    if (!isUsable(set)) return kFailure;
    if (!leadingList(set)) return kOk;

    // The caller's list goes first, since it may refuse.
    const bool wasMember = isMember(*set, value);
    if (YkListDelVal(set->small, &value) != kOk || !wasMember) return kFailure;
    return set->keyed ? YkListDelElem(set->keyed, value, value) : kOk;
}

int YkIntSetKeyList(YsIntSet* set, YsList** out)
{
    *out = set && ensureKeyed(*set) ? set->keyed : nullptr;
    return resultOf(*out != nullptr);
}

int YkIntSetOptimize(YsIntSet* set)
{
    return resultOf(set && (!set->small || isSmall(*set) || ensureKeyed(*set)));
}

void YkIntSetItrInit(const YsIntSet* set, int direction, YsListItr* iterator)
{
    YkListItrInit2(leadingList(set), direction, iterator);
}

int YkIntSetItr(YsListItr* iterator, int* value)
{
    int* member = nullptr;
    const int result = stepToMember(iterator, member);
    if (member) *value = *member;
    return result;
}

int* YkIntSetBegin(const YsIntSet* set, YsListItr* iterator)
{
    YkIntSetItrInit(set, kListAsInserted, iterator);
    return YkIntSetIncr(iterator);
}

int* YkIntSetIncr(YsListItr* iterator)
{
    int* member = nullptr;
    stepToMember(iterator, member);
    return member;
}
