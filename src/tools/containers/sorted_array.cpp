/*
 * Finds, inserts and removes elements in sorted blocks that the caller owns and describes by base,
 * count and element size. The entries for elements of any size bind key and compare function into
 * one closure, so that `search` needs only a single form. `search` bisects, may then scan, and
 * returns a `Probe` that gives either the match or the place for an insertion. Insertion and
 * removal shift the elements behind that place and update the caller's count. They do not
 * allocate, so the block must already have room for one more; only `YkPairAdd` makes that room
 * itself.
 */
#include "tesk/tools/sorted_array.h"

#include "tools/containers/bisection.h"
#include "tools/containers/elements.h"
#include "tools/containers/record_list.h"
#include "tools/result.h"

#include <algorithm>
#include <functional>

using namespace tesk;

namespace {

// `Scan` follows a failed bisection with a linear pass, which can find a match even where the
// order of the elements does not suit the compare function.
enum class Fallback { None, Scan };

struct Array {
    void* base;
    int count;
    int size;

    std::byte* at(int position) const { return elementAt(base, size, position); }
};

/// `compare(element)` compares the key with an element.
template <typename Compare>
Probe search(const Array& array, Fallback fallback, Compare compare)
{
    // A null base counts as an empty array, whatever count came with it.
    const int count = array.base ? array.count : 0;
    const Probe probe = bisect(count, [&](int position) { return compare(array.at(position)); });
    if (probe.isMatch() || fallback == Fallback::None) return probe;

    for (int position = 1; position < count; ++position)
        if (compare(array.at(position)) == 0) return {position, 0};
    // After a fruitless scan the probe of the bisection still tells where the element belongs.
    return probe;
}

auto keyed(YsKeyCompare compare, const void* key)
{
    // The closure copies the key's pointer and not the key, so the key must stay alive until the
    // search is over.
    return [=](const void* element) { return compare(key, element); };
}

auto keyed(YsContextCompare compare, void* context1, void* context2, const void* key)
{
    return [=](const void* element) { return compare(context1, context2, key, element); };
}

template <typename Compare>
int find(const Array& array, Fallback fallback, Compare compare, void** out)
{
    // `*out` is written in either case, with null for a miss, so the caller need not set it
    // beforehand.
    const Probe probe = search(array, fallback, compare);
    *out = probe.isMatch() ? array.at(probe.position) : nullptr;
    return probe.isMatch();
}

// `position` runs from 0 to the count, where the count itself means appending. The block must have
// a spare slot behind the last element.
int insertAt(const Array& array, int position, const void* element, int* count)
{
    // The element may be one of those that move up.
    const auto* source = static_cast<const std::byte*>(element);
    // `std::less` orders pointers even when they belong to different blocks, which the plain
    // operator does not guarantee. An element at index 3 that is inserted at 1 lies at 4 after the
    // move, so the source advances by one size.
    const std::less<const std::byte*> isBelow;
    if (!isBelow(source, array.at(position)) && isBelow(source, array.at(array.count))) source += array.size;

    moveElements(array.at(position + 1), array.at(position), array.size, array.count - position);
    copyElement(array.at(position), source, array.size);
    ++*count;
    return 1;
}

int insert(const Array& array, Fallback fallback, YsKeyCompare compare, const void* element, int* count)
{
    // A match does not stop the insertion, so an equal element is stored a second time. The new
    // element itself serves as the key.
    return insertAt(array, search(array, fallback, keyed(compare, element)).insertionPlace(), element, count);
}

/// `release(element)` is called before the element is overwritten.
template <typename Compare, typename Release>
int remove(const Array& array, Fallback fallback, Compare compare, Release release, int* count)
{
    const Probe probe = search(array, fallback, compare);
    if (!probe.isMatch()) return 0;

    release(array.at(probe.position));
    // The target begins before the source, which `std::copy` allows for overlapping ranges.
    // Removing index 1 of four copies elements 2 and 3 down; removing the last copies nothing and
    // only the count drops.
    std::copy(array.at(probe.position + 1), array.at(array.count), array.at(probe.position));
    --*count;
    return 1;
}

auto releasing(YsContextRelease release, void* context1, void* context2)
{
    return [=](void* element) {
        // The release function is optional.
        if (release) release(context1, context2, element);
    };
}

Probe searchPairs(const YsPairList& list, int key)
{
    return bisect(list.pairs ? list.count : 0, [&](int position) {
        const int stored = list.pairs[position].key;
        // Two comparisons cannot overflow as a subtraction of extreme keys could. A stored 7
        // against the key 5 gives 1, and equal keys give 0.
        return (stored > key) - (stored < key);
    });
}

} // namespace

int YkSortFind(void* base, int count, int size, const void* key, YsSizedCompare compare, void** out)
{
    const auto compareKey = [=](const void* element) { return compare(key, element, size); };
    return find({base, count, size}, Fallback::None, compareKey, out);
}

int YkSortFind2(void* base, int count, int size, const void* key, YsContextCompare compare, void** out,
                void* context1, void* context2)
{
    return find({base, count, size}, Fallback::None, keyed(compare, context1, context2, key), out);
}

int YkSortFindForNL(void* base, int count, int size, const void* key, YsContextCompare compare, void** out,
                    void* context1, void* context2)
{
    return find({base, count, size}, Fallback::Scan, keyed(compare, context1, context2, key), out);
}

int YkSortIns(void* base, int* count, int size, const void* element, YsKeyCompare compare)
{
    // The array takes the count by value for the search, while the pointer goes along so that
    // `insertAt` can raise the caller's count.
    return insert({base, *count, size}, Fallback::None, compare, element, count);
}

int YkSortInsForNL(void* base, int* count, int size, const void* element, YsKeyCompare compare)
{
    return insert({base, *count, size}, Fallback::Scan, compare, element, count);
}

int YkSortIns2(void* base, int* count, int size, const void* element, YsKeyCompare compare)
{
    const Array array{base, *count, size};
    const Probe probe = search(array, Fallback::None, keyed(compare, element));
    // A match returns 0 and leaves both the elements and the count as they were, unlike
    // `YkSortIns`.
    return probe.isMatch() ? 0 : insertAt(array, probe.insertionPlace(), element, count);
}

int YkSortDel(void* base, int* count, int size, const void* key, YsKeyCompare compare)
{
    const auto releaseNothing = [](void*) {};
    return remove({base, *count, size}, Fallback::None, keyed(compare, key), releaseNothing, count);
}

int YkSortDel2(void* base, int* count, int size, const void* key, YsContextCompare compare,
               YsContextRelease release, void* context1, void* context2)
{
    return remove({base, *count, size}, Fallback::None, keyed(compare, context1, context2, key),
                  releasing(release, context1, context2), count);
}

int YkSortDelForNL(void* base, int* count, int size, const void* key, YsContextCompare compare,
                   YsContextRelease release, void* context1, void* context2)
{
    return remove({base, *count, size}, Fallback::Scan, keyed(compare, context1, context2, key),
                  releasing(release, context1, context2), count);
}

void YkSortInt(int* values, int count)
{
    // `std::greater` puts the largest value first: 3, 9, 5 becomes 9, 5, 3.
    if (values && count > 0) std::sort(values, values + count, std::greater());
}

int YkPairAdd(YsPairList* list, int key, int value)
{
    // Room comes first, because `insertAt` shifts within the block and cannot enlarge it.
    if (!makeRoomForOne(*list, list->pairs)) return kFailure;

    const YsPair pair{key, value};
    // A key that is already present does not prevent the insertion, so a list can hold several
    // pairs with one key.
    const int place = searchPairs(*list, key).insertionPlace();
    insertAt({list->pairs, list->count, sizeof pair}, place, &pair, &list->count);
    list->sorted = 1;
    return kOk;
}

int YkPairIsOnList(const YsPairList* list, int key, int* value)
{
    const Probe probe = searchPairs(*list, key);
    // A miss stores 0, so only the return value tells a missing key from a stored 0.
    if (value) *value = probe.isMatch() ? list->pairs[probe.position].value : 0;
    return probe.isMatch();
}
