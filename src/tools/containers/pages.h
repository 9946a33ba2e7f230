// The pages of a large array list, under one or two levels of directories, so that growing moves nothing.
// Entries that lead nowhere are null. Once built, pages follow their header and not `YgPageSize`.
#pragma once

#include "tesk/tools/list.h"
#include "tools/containers/elements.h"

#include <bit>
#include <cstdint>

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

/// A slot's page and its place there.
struct PagePlace {
    unsigned page;
    unsigned offset;
};

/// What `placeOf` multiplies by for a `divisor` from 1 to INT_MAX: the multiplier of Granlund and Montgomery
/// for numerators below 2^31, which fits 32 bits.
inline std::uint32_t reciprocalOf(unsigned divisor)
{
    const int shift = 31 + std::bit_width(divisor - 1);
    return static_cast<std::uint32_t>((std::uint64_t{1} << shift) / divisor + 1);
}

/// `slot / perPage` and `slot % perPage`. A division costs more than the rest of a store, so it multiplies
/// by `reciprocal` instead; the remainder shows whether that was right, and it divides only when not, as
/// for a slot above INT_MAX or a header that a host made without the reciprocal.
inline PagePlace placeOf(unsigned slot, unsigned perPage, std::uint32_t reciprocal)
{
    const int shift = 31 + std::bit_width(perPage - 1);
    const auto page = static_cast<unsigned>((std::uint64_t{slot} * reciprocal) >> shift);
    const std::uint64_t start = std::uint64_t{page} * perPage;
    if (start <= slot && slot - start < perPage) return {page, static_cast<unsigned>(slot - start)};
    return {slot / perPage, slot % perPage};
}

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
    const unsigned slot = index;
    if (list.level == 1) {
        const PagePlace place = placeOf(slot, list.perPage, list.reserved);
        return slotIn(topEntry(list, place.page), place.offset);
    }
    if (list.level == 2) {
        const PagePlace place = placeOf(slot, list.perPage2, list.reserved);
        return slotIn(pageInSubdirectory(list, place.page), place.offset);
    }
    return list.level == 0 ? slotIn(list.data, index) : nullptr;
}

/// Moves `count` slots within a flat or paged list. The ranges may overlap.
void moveSlots(const YsList& list, int to, int from, int count);

} // namespace tesk
