// Sorting and searching lists.
#include "tesk/tools/list_iteration.h"

#include "tools/containers/bisection.h"
#include "tools/containers/elements.h"
#include "tools/containers/lists.h"
#include "tools/containers/slots.h"
#include "tools/containers/storage.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <cstdlib>
#include <span>

using namespace tesk;

namespace {

/// Quicksort with the median of three as pivot, and straight insertion for short ranges. Stored models
/// depend on the order in which it leaves equal elements, so no other sort can stand in for it.
class Quicksort {
public:
    /// `held` is room for one element.
    Quicksort(const YsList& list, YsCompare compare, void* held) : list_(list), compare_(compare), held_(held)
    {
    }

    /// Recurses only into the smaller part, so never deeper than the count has bits.
    void sort(int left, int right) const
    {
        // A range of 8 or more elements is partitioned; 7 or fewer are left to the insertion
        // below.
        while (right - left >= kLongestForInsertion) {
            const Parts parts = partition(left, right);
            // The larger part is handled by the next turn of the loop instead of a call, which is
            // what bounds the depth of recursion.
            if (right - parts.upperStart < parts.lowerEnd - left) {
                sort(parts.upperStart, right);
                right = parts.lowerEnd;
            } else {
                sort(left, parts.lowerEnd);
                left = parts.upperStart;
            }
        }
        // `sink` may look below `left`, but partitioning has left nothing greater there, so an
        // element stops at the border of its range.
        for (int position = left + 1; position <= right; ++position) sink(position);
    }

private:
    static constexpr int kLongestForInsertion = 7;

    struct Parts {
        int lowerEnd;
        int upperStart;
    };

    void* at(int index) const { return storageOf(list_).find(list_, index); }
    void copy(void* to, const void* from) const { copyElement(to, from, list_.elementSize); }
    void exchange(int a, int b) const { swapElements(at(a), at(b), list_.elementSize); }

    void order(int a, int b) const
    {
        if (compare_(at(a), at(b)) > 0) exchange(a, b);
    }

    // Splits a range around its median of three. The pivot ends up between the two parts and
    // belongs to neither, so each part is smaller than the range and the sort must end.
    Parts partition(int left, int right) const
    {
        const int pivot = left + 1;
        exchange(left + (right - left) / 2, pivot);
        // These three steps leave the smallest of the three at `left`, the median at `pivot` and
        // the greatest at `right`. First, middle and last of 7, 9 and 3 become 3, 9, 7 and then 3,
        // 7, 9.
        order(left, right);
        order(pivot, right);
        order(left, pivot);
        // `held_` is the only buffer, shared with `sink`. That works because a partition is done
        // with it before any element sinks.
        copy(held_, at(pivot));

        // The pivot and the last element stop the scans, unless the compare function contradicts itself.
        for (int up = pivot + 1, down = right - 1;; ++up, --down) {
            while (compare_(at(up), held_) < 0 && up < right) ++up;
            while (compare_(at(down), held_) > 0 && down > pivot) --down;
            // The scans have crossed: what lies before `up` is not greater than the pivot, and
            // what lies after `down` is not smaller. The element at `down` may therefore go to the
            // front, and the pivot takes its final place.
            if (down < up) {
                exchange(pivot, down);
                return {down - 1, up};
            }
            // Elements equal to the pivot stop both scans and are exchanged too, which keeps the
            // parts balanced when there are many duplicates.
            exchange(up, down);
        }
    }

    /// Moves an element down past all that are greater.
    void sink(int position) const
    {
        // The first shift overwrites this element's slot, so it must be held outside the list.
        // Equal elements do not shift, so they keep their order here.
        copy(held_, at(position));
        for (; position > 0 && compare_(at(position - 1), held_) > 0; --position)
            copy(at(position), at(position - 1));
        copy(at(position), held_);
    }

    const YsList& list_;
    YsCompare compare_;
    void* held_;
};

/// Each carries the compare function, which `qsort` could otherwise reach only through a global.
struct SortEntry {
    int index;
    const void* element;
    YsCompare compare;
};

// Has the signature that `qsort` asks for. The function of the first entry will do, since all
// entries of one sort carry the same.
int YkListSortCmp(const void* a, const void* b)
{
    const auto* first = static_cast<const SortEntry*>(a);
    return first->compare(first->element, static_cast<const SortEntry*>(b)->element);
}

// `qsort` promises no order among equal elements, so callers must not rely on one.
void sortWithRuntime(std::span<SortEntry> entries)
{
    std::qsort(entries.data(), entries.size(), sizeof(SortEntry), YkListSortCmp);
}

// Equal elements stay in the order in which the list was walked. The algorithm wants a strict
// "less than", hence the test for a negative result.
void sortStably(std::span<SortEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SortEntry& a, const SortEntry& b) { return YkListSortCmp(&a, &b) < 0; });
}

// Sorts entries that point at the elements and leaves the list as it is. The result holds list
// indices by rank: elements 30, 10, 20 give 1, 2, 0. The caller owns that array; it is null after
// a failure and for an empty list, which counts as success.
int sortIndices(const YsList* list, YsCompare compare, void (*sort)(std::span<SortEntry>),
                std::uint32_t** out)
{
    *out = nullptr;
    if (!list || list->count < 1) return kOk;
    if (!compare) return kFailure;

    const Block<SortEntry> entries = allocate<SortEntry>(list->count);
    // Skipped when the first allocation failed, so the one test of `indices` below covers both.
    Block<std::uint32_t> indices = entries ? allocate<std::uint32_t>(list->count) : nullptr;
    SortEntry* end = entries.get();
    const auto enter = [&](int index, const void* element) {
        *end++ = {index, element, compare};
        return true;
    };
    if (!indices || !forEachElement(*list, kListForward, enter)) return kFailure;

    sort({entries.get(), end});
    std::transform(entries.get(), end, indices.get(), [](const SortEntry& entry) { return entry.index; });
    *out = indices.release();
    return kOk;
}

// `found` and `index` refer to the caller's variables, so a search writes its result straight to
// them.
struct Search {
    const YsList& list;
    const void* key;
    YsCompare compare;
    int& found;
    int& index;
};

// Compares the key with one element after another, for lists without a permutation. False means
// that the walk broke off with an error, not that there was no match.
bool scan(const Search& search)
{
    const bool hasEnded = forEachElement(search.list, kListForward, [&](int index, const void* element) {
        search.found = search.compare(search.key, element) == 0;
        if (search.found) search.index = index;
        return !search.found;
    });
    return hasEnded || search.found;
}

// Bisects the ranks and reaches each element through the permutation, which must hold `count`
// indices in the order of the same compare function.
bool lookUp(const Search& search, const std::uint32_t* permutation)
{
    const auto indexAt = [&](int rank) { return static_cast<int>(permutation[rank]); };
    const void* element = nullptr;
    const Probe probe = bisect(search.list.count, [&](int rank) {
        element = storageOf(search.list).find(search.list, indexAt(rank));
        return element ? search.compare(search.key, element) : 0; // a match is the only way to stop
    });
    // A missing element ended the bisection as if it had matched, so this must come before the
    // probe is read.
    if (!element) return false;

    search.found = probe.isMatch();
    // Without a match, `index` names the element one rank before the insertion place. If the probe
    // ended at position 0 it stays -1, except in a list of one element, where it becomes 0.
    if (probe.isMatch() || probe.position > 0)
        search.index = indexAt(probe.insertionPlace() - 1);
    else if (search.list.count == 1)
        search.index = 0;
    return true;
}

} // namespace

int YkListSort(YsList* list, YsCompare compare)
{
    if (!list || !hasSlots(*list)) return kFailure;
    // Comes before the check of `compare`, so a list too short to need sorting succeeds even
    // without one.
    if (list->count < 2) return kOk;

    const HeldElement held(*list, storageOf(*list).find(*list, 0));
    if (!compare || !held) return kFailure;
    Quicksort(*list, compare, held.get()).sort(0, list->count - 1);
    return kOk;
}

int YkListSort2(const YsList* list, YsCompare compare, std::uint32_t** permutation)
{
    return sortIndices(list, compare, sortWithRuntime, permutation);
}

int YkListSort3(const YsList* list, YsCompare compare, std::uint32_t** permutation)
{
    return sortIndices(list, compare, sortStably, permutation);
}

int YkListSrch(const YsList* list, const std::uint32_t* permutation, const void* key, YsCompare compare,
               int* found, int* index)
{
    *found = 0;
    *index = -1;
    if (!list || list->count < 1) return kOk;
    if (!compare) return kFailure;

    const Search search{*list, key, compare, *found, *index};
    return resultOf(permutation ? lookUp(search, permutation) : scan(search));
}
