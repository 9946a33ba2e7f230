// The pages of a large array list, under one or two levels of directories, so that growing moves nothing.
// Entries that lead nowhere are null. Once built, pages follow their header and not `YgPageSize`.
#pragma once

#include "tesk/tools/list.h"
#include "tools/containers/elements.h"

namespace tesk {

/// The level that `capacity` elements need: 0 when they fit one page, 1, 2, or -1 when pages cannot hold
/// them.
int YkListPageLevel(int elementSize, std::int64_t capacity);

/// Gives a list without storage pages at `level`, which suits `capacity`. After a failure it is to be
/// released.
bool YkListPageAlloc(YsList& list, int level, int capacity);

/// Raises the capacity of a paged list, and its level if need be. A failure leaves the capacity as it was,
/// and what was allocated by then serves the next attempt.
bool YkListPageGrow(YsList& list, int capacity);

/// Frees what the first `count` elements, at least one, do not need; the list may become flat.
void trimPages(YsList& list, int count);

void freePages(YsList& list);

/// Entry `index` of the top directory.
inline void* topEntry(const YsList& list, unsigned index)
{
    const bool exists = index < static_cast<unsigned>(list.directoryEntries);
    return exists ? static_cast<void**>(list.data)[index] : nullptr;
}

/// Page `number` of a list at level 2, or null.
inline void* pageInSubdirectory(const YsList& list, unsigned number)
{
    void** subdirectory = static_cast<void**>(topEntry(list, number / list.perPage));
    return subdirectory ? subdirectory[number % list.perPage] : nullptr;
}

/// Slot `index` of a flat or paged list; null when it has no block or page.
inline void* slotOf(const YsList& list, int index)
{
    const auto slotIn = [&](void* block, std::ptrdiff_t offset) {
        return block ? elementAt(block, list.elementSize, offset) : nullptr;
    };
    // Each level has its own line, so that one division gives both the page and the offset.
    const unsigned slot = index;
    if (list.level == 1) return slotIn(topEntry(list, slot / list.perPage), slot % list.perPage);
    if (list.level == 2) return slotIn(pageInSubdirectory(list, slot / list.perPage2), slot % list.perPage2);
    return list.level == 0 ? slotIn(list.data, index) : nullptr;
}

/// Moves `count` slots within a flat or paged list. The ranges may overlap.
void moveSlots(const YsList& list, int to, int from, int count);

} // namespace tesk
