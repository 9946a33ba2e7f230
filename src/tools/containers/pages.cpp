/*
 * Keeps the elements of a large array list in pages of equal size, reached through one directory
 * or through a directory of subdirectories. Growing adds pages and, when one directory is too
 * small, puts a second level on top, so elements stay at their addresses. Trimming frees pages or
 * whole subdirectories from the end and can turn a single page back into a flat block. The
 * header's `level`, `perPage` and `perPage2` decide how an index is split, so they must change
 * together with the directories.
 */
#include "tools/containers/pages.h"

#include "tesk/tools/globals.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <span>

using namespace tesk;

namespace {

constexpr int kNoLevel = -1;

int entriesPerDirectory()
{
    return YgPageSize / static_cast<int>(sizeof(void*));
}

// `perPage` changes its meaning with the level: elements in a page at level 1, but pages in a
// subdirectory at level 2, where `perPage2` counts the elements.
int elementsPerPage(const YsList& list)
{
    return list.level == 1 ? list.perPage : list.perPage2;
}

/// How many groups of `size` it takes to hold `count`, which is at least 1.
int groupsFor(int count, int size)
{
    // Rounds up without adding `size` first, which could overflow: 9 elements in groups of 4 give
    // 8 / 4 + 1 = 3.
    return (count - 1) / size + 1;
}

/// The level at which directories of `entries` reach `pages`.
int levelToReach(std::int64_t pages, std::int64_t entries)
{
    if (pages <= entries) return 1;
    return pages <= entries * entries ? 2 : kNoLevel;
}

/// All directories of a list have the same size.
std::span<void*> entriesOf(const YsList& list, void* directory)
{
    // A null directory gives an empty span, so loops over it do nothing.
    return {static_cast<void**>(directory), directory ? static_cast<std::size_t>(list.directoryEntries) : 0};
}

bool ensureDirectory(const YsList& list, void*& directory)
{
    // Must be cleared, because a null entry is what marks a missing page or subdirectory.
    if (!directory) directory = allocateCleared<void*>(list.directoryEntries).release();
    return directory != nullptr;
}

// With 512 entries to a directory, page 700 of a list at level 2 is entry 188 of subdirectory 1. A
// page that already exists is kept.
bool ensurePage(const YsList& list, int number)
{
    void* directory = list.data;
    if (list.level == 2) {
        void*& subdirectory = entriesOf(list, list.data)[number / list.perPage];
        if (!ensureDirectory(list, subdirectory)) return false;
        directory = subdirectory;
    }
    void*& page = entriesOf(list, directory)[number % list.directoryEntries];
    if (!page) page = allocate<std::byte>(elementsPerPage(list) * list.elementSize).release();
    return page != nullptr;
}

/// From level 1 to level 2: the directory becomes the first subdirectory, so every element keeps its index.
bool promote(YsList& list)
{
    void* top = nullptr;
    // Allocated before the header is touched, so a failure leaves the list intact at level 1.
    if (!ensureDirectory(list, top)) return false;

    entriesOf(list, top)[0] = list.data;
    list.data = top;
    list.level = 2;
    // `perPage2` has to take over the elements per page before `perPage` is overwritten with the
    // pages per subdirectory.
    list.perPage2 = list.perPage;
    list.perPage = list.directoryEntries;
    list.reserved = reciprocalOf(list.perPage2);
    return true;
}

/// Frees the entries of the top directory from `first` on, with all below them.
void freeEntriesFrom(const YsList& list, int first)
{
    for (void*& entry : entriesOf(list, list.data).subspan(first)) {
        if (list.level == 2)
            for (void* page : entriesOf(list, entry)) std::free(page);
        // Clearing the entry lets later growth see that it must allocate here again.
        freeAndClear(entry);
    }
}

void flattenToFirstPage(YsList& list)
{
    // The page must be fetched before the directory that leads to it is freed.
    void* const page = topEntry(list, 0);
    std::free(list.data);
    list.data = page;
    list.level = 0;
}

} // namespace

int tesk::YkListPageLevel(int elementSize, std::int64_t capacity)
{
    const int perPage = YgPageSize / elementSize;
    if (perPage < 1) return kNoLevel;
    if (capacity <= perPage) return 0;
    // If a page has 4096 bytes, 16-byte elements go 256 to a page, so a capacity of 1000 needs 999
    // / 256 + 1 = 4 pages and level 1.
    return levelToReach((capacity - 1) / perPage + 1, entriesPerDirectory());
}

bool tesk::YkListPageAlloc(YsList& list, int level, int capacity)
{
    const int perPage = YgPageSize / list.elementSize;
    // The header must be complete before the growth below, which reads its level and page sizes.
    list.level = level;
    list.directoryEntries = entriesPerDirectory();
    list.perPage = level == 1 ? perPage : list.directoryEntries;
    list.perPage2 = level == 1 ? 0 : perPage;
    list.reserved = reciprocalOf(perPage);
    return ensureDirectory(list, list.data) && YkListPageGrow(list, capacity);
}

bool tesk::YkListPageGrow(YsList& list, int capacity)
{
    // Stays right across a promotion, which moves the same number from `perPage` to `perPage2`.
    const int perPage = elementsPerPage(list);
    const int pages = groupsFor(capacity, perPage);
    const int level = levelToReach(pages, list.directoryEntries);
    if (level == kNoLevel || (level > list.level && !promote(list))) return false;

    // Pages that the old capacity covers are there already; the last of them may have room left,
    // so a small increase can need no new page.
    const int pagesInPlace = list.capacity > 0 ? groupsFor(list.capacity, perPage) : 0;
    for (int number = pagesInPlace; number < pages; ++number)
        if (!ensurePage(list, number)) return false;
    list.capacity = capacity;
    return true;
}

void tesk::trimPages(YsList& list, int count)
{
    const int pages = groupsFor(count, elementsPerPage(list));
    if (list.level == 2) {
        const int subdirectories = groupsFor(pages, list.perPage);
        freeEntriesFrom(list, subdirectories);
        // Only whole subdirectories go at level 2. The product can exceed an `int`, hence 64 bits,
        // and the capacity is only ever lowered.
        const std::int64_t slots = std::int64_t{subdirectories} * list.perPage * list.perPage2;
        if (slots < list.capacity) list.capacity = static_cast<int>(slots);
        return;
    }

    freeEntriesFrom(list, pages);
    list.capacity = pages * list.perPage;
    // A single page that its elements fill to the last byte stays under its directory.
    if (pages == 1 && count * list.elementSize < YgPageSize) flattenToFirstPage(list);
}

void tesk::freePages(YsList& list)
{
    if (list.data) freeEntriesFrom(list, 0);
    freeAndClear(list.data);
}

void tesk::moveSlots(const YsList& list, int to, int from, int count)
{
    // A flat list counts as one page of its whole capacity.
    const int perPage = list.level == 0 ? list.capacity : elementsPerPage(list);
    const auto moveRun = [&](int offset, int length) {
        moveElements(slotOf(list, to + offset), slotOf(list, from + offset), list.elementSize, length);
    };

    // In runs that cross no page on either side, starting at the end towards which the slots move.
    for (int left = count, length = 0; left > 0; left -= length) {
        if (to < from) {
            const int done = count - left;
            // With 4 slots to a page, moving 5 slots from 3 to 1 takes runs of 1, 2 and 2. The
            // lower slots go first, so no source is overwritten before it is read.
            length = std::min(left, perPage - std::max((to + done) % perPage, (from + done) % perPage));
            moveRun(done, length);
        } else {
            // Counts back from the end, for the same reason: moving 5 slots from 1 to 3 takes runs
            // of 2, 2 and 1, the highest slots first.
            length = std::min({left, (to + left - 1) % perPage + 1, (from + left - 1) % perPage + 1});
            moveRun(left - length, length);
        }
    }
}

int YkListArrayPtr(const YsList* list, int index, void** element)
{
    *element = list ? slotOf(*list, index) : nullptr;
    return resultOf(*element != nullptr);
}
