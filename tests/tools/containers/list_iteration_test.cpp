/*
 * Checks two ways to walk a list, then sorting and searching. The short cursor is given the list
 * again at each step, while the full iterator carries list and direction with it; trace and walk
 * turn their steps into something to compare. The two differ in how they end and in which slots or
 * keys they visit, and the tests pin those differences down by type. Random values and keys come
 * from generators with fixed seeds, so their sequences repeat.
 */
#include "lists.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <set>
#include <string>

namespace tesk::test {
namespace {

/// The indices that a short iterator visits, then "end" or "failure".
std::string trace(const YsList* list, int direction)
{
    const auto step = direction == kListBackward ? YkListGetPrvPtr : YkLstGetNxtPtr;
    YsListCursor cursor;
    YkListItrInit(list, direction, &cursor);
    std::string seen;
    // Status 0 with a null element is a regular end, any other status a failure. The index is
    // added after that check, so the string holds just the elements reached.
    for (void* element = nullptr; step(list, &cursor, &element) == 0;
         seen += std::to_string(cursor.index) + " ")
        if (!element) return seen + "end";
    return seen + "failure";
}

Ints randomValues(int count, unsigned bound)
{
    Ints values(count);
    std::ranges::generate(values, [&, random = std::mt19937(count)]() mutable { return random() % bound; });
    return values;
}

TEST(ListIteration, ShortIteratorsEndInTheWayOfTheirType)
{
    const struct {
        int type;
        const char *forward, *backward;
    } cases[] = {{kListKeyed, "0 1 2 end", "2 1 0 end"},
                 {kListLinked, "0 1 2 end", "2 1 0 end"},
                 {kListSorted, "0 1 2 end", "2 1 0 failure"},
                 {kListArray, "0 1 2 3 4 failure", "2 1 0 failure"},
                 {kListPointer, "0 1 2 3 4 failure", "2 1 0 failure"}};
    for (const auto& [type, forward, backward] : cases) {
        const List list(type, {30, 10, 20}, 5);
        // With three elements and room for five, array and pointer lists step through the two
        // unused slots as well, so a short walk forward over them cannot count on stopping after
        // the last element.
        EXPECT_EQ(trace(list, kListForward), forward);
        EXPECT_EQ(trace(list, kListBackward), backward);
        EXPECT_EQ(walk(list, kListBackward), (Ints{20, 10, 30}));
    }
    EXPECT_EQ(trace(List(kListLinked), kListForward), "failure");
    EXPECT_EQ(trace(List(kListKeyed), kListForward), "end");

    void* element = &element;
    EXPECT_EQ(YkListItrPtr(nullptr, &element), 1);
    EXPECT_EQ(element, nullptr);
}

TEST(ListIteration, OnlyTheShortBackwardStepSkipsNegativeKeys)
{
    const List list(kListKeyed);
    for (const int key : {-1, INT_MAX, INT_MIN, 300}) list.set(key, 0);
    EXPECT_EQ(trace(list, kListForward), "-2147483648 -1 300 2147483647 end");
    // Negative keys are missing here, but the full iterator below does give -1 and INT_MIN. Code
    // that walks backwards over negative keys needs the full one.
    EXPECT_EQ(trace(list, kListBackward), "2147483647 300 end");
    EXPECT_EQ(indicesOf(list, kListBackward), (Ints{INT_MAX, 300, -1, INT_MIN}));
}

TEST(ListIteration, AWalkByKeyCanStartAnywhereAndStaysEnded)
{
    // Each walk ends at the last key that an int can hold, where one more step would wrap.
    const struct {
        int direction;
        Ints keys;
        int start;
        Ints expected;
    } cases[] = {{kListForward, {10, 1000, INT_MAX}, 11, {1000, INT_MAX}},
                 {kListBackward, {-10, -1000, INT_MIN}, -11, {-1000, INT_MIN}}};
    for (const auto& [direction, keys, start, expected] : cases) {
        SCOPED_TRACE(direction);
        const List list(kListKeyed);
        for (const int key : keys) list.set(key, key);
        YsListItr iterator;
        YkListItrInit2(list, direction, &iterator);
        // No element has this key. Forward from 11 the walk must pass over 10 and find 1000;
        // backward from -11 it passes over -10 and finds -1000.
        iterator.index = start;
        int value = 0;
        for (const int key : expected) {
            EXPECT_EQ(YkListItr(&iterator, &value), 0);
            EXPECT_EQ(value, key);
        }
        EXPECT_EQ(YkListItr(&iterator, &value), -1);
        EXPECT_EQ(YkListItr(&iterator, &value), -1);
    }
}

TEST(ListIteration, AWalkOverKeysFromTheWholeRangeIsInOrder)
{
    // Large draws turn into negative keys on conversion to int. The draws must be distinct: the
    // list holds a key once, while the sorted vector would keep both copies.
    Ints keys = randomValues(1000, UINT_MAX);
    const List list(kListKeyed);
    for (const int key : keys) list.set(key, 0);
    std::ranges::sort(keys);
    EXPECT_EQ(indicesOf(list, kListForward), keys);
}

TEST(ListIteration, WalksBySparseKeysFollowChangesToTheList)
{
    const List list(kListKeyed);
    std::set<int> model;
    std::mt19937 random(1);
    for (int round = 1; round <= 600 && !HasFailure(); ++round) {
        // Gaps on both sides of the width that is still probed, and keys that come and go again.
        const int key = (static_cast<int>(random() % 41) - 20) * (round % 2 ? 17 : 1'000'003);
        // Each key toggles: if present it is deleted from both sides, if absent it is added to
        // both. A draw of 3 gives the key 51 in odd rounds and 3000009 in even ones.
        if (model.erase(key))
            EXPECT_EQ(YkListDelElem(list, key, key), 0);
        else
            list.set(*model.insert(key).first, 0);
        EXPECT_EQ(indicesOf(list, kListForward), Ints(model.begin(), model.end()));
        EXPECT_EQ(indicesOf(list, kListBackward), Ints(model.rbegin(), model.rend()));

        if (round % 200 != 0) continue;
        YkListReset(list);
        model.clear();
    }
}

TEST(ListIteration, TheFullIteratorHasTheLayoutThatHostsExpect)
{
    const List list(kListKeyed);
    for (const int key : {-4, 9}) list.set(key, 0);
    YsListItr iterator;
    YkListItrInit2(list, kListBackward, &iterator);

    struct {
        int index;
        void* node;
        int direction;
        YsList* list;
        int lowestKey;
    } host;
    // Copies the bytes into a struct declared here, so reordering or resizing the iterator's
    // fields fails the test. Before its first step a backward walk stands at the highest key, 9,
    // and the lowest, -4, is already stored.
    std::memcpy(&host, &iterator, sizeof host);
    EXPECT_EQ(std::tie(host.index, host.node, host.direction, host.list, host.lowestKey),
              std::tuple(9, nullptr, 2, static_cast<YsList*>(list), -4));
}

TEST(ListSorting, AgreesWithTheStandardSort)
{
    YgPageSize = 8 * kTinyPage;
    for (const int type : {kListArray, kListPointer, kListFixed}) {
        for (const int count : {0, 1, 2, 7, 8, 9, 100, 3000}) {
            Ints values = randomValues(count, count / 2 + 2);
            const List list(type, values);
            EXPECT_EQ(YkListSort(list, ascending), 0);
            std::ranges::sort(values);
            EXPECT_EQ(walk(list), values);
        }
    }
}

TEST(ListSorting, EqualElementsKeepTheirOrderUpToSevenAndGetAFixedOneFromEight)
{
    const auto sortedAsEquals = [](int count) {
        const List list(kListArray, counting(count));
        YkListSort(list, [](const void*, const void*) { return 0; });
        return walk(list);
    };
    EXPECT_EQ(sortedAsEquals(7), counting(7));
    // By hand: the middle goes to 1 as pivot, 2 and 6 then 3 and 5 change places, the pivot goes to 3.
    EXPECT_EQ(sortedAsEquals(8), (Ints{0, 5, 6, 3, 4, 1, 2, 7}));
}

TEST(ListSorting, ACompareFunctionThatLiesLosesNoElement)
{
    const YsCompare liars[] = {[](const void*, const void*) { return -1; },
                               [](const void*, const void*) { return 1; },
                               [](const void*, const void*) { return std::rand() % 3 - 1; }};
    // An answer that is the same for any pair cannot stop a scan, so the sort must respect the
    // ends of the list by itself. The resulting order is left open; the same 200 values must
    // remain.
    for (const YsCompare compare : liars) {
        const List list(kListArray, counting(200));
        EXPECT_EQ(YkListSort(list, compare), 0);
        Ints values = walk(list);
        std::ranges::sort(values);
        EXPECT_EQ(values, counting(200));
    }
}

TEST(ListSorting, PermutationsLeaveTheListAloneAndOneIsStable)
{
    const Ints values = randomValues(200, 20);
    const auto valueAt = [&](int index) { return values[index]; };
    Ints stable = counting(200);
    std::ranges::stable_sort(stable, {}, valueAt);

    for (const int type : kAllTypes) {
        const List list(type, values);
        const auto permutationBy = [&](auto sort) {
            std::uint32_t* block = nullptr;
            EXPECT_EQ(sort(list, ascending, &block), 0);
            const Ints indices(block, block + list->count);
            std::free(block);
            return indices;
        };
        EXPECT_EQ(permutationBy(YkListSort3), stable);
        // Equal values may come in another order here, so two weaker checks are used: the values
        // do not fall along the indices, and each index occurs once.
        const Ints unstable = permutationBy(YkListSort2);
        EXPECT_TRUE(std::ranges::is_sorted(unstable, {}, valueAt));
        EXPECT_TRUE(std::ranges::is_permutation(unstable, stable));
        EXPECT_EQ(walk(list), values);

        YkListReset(list);
        EXPECT_EQ(permutationBy(YkListSort2), Ints{});
    }
}

TEST(ListSearch, TellsTheMatchOrTheElementBelow)
{
    const auto search = [](const Ints& values, const std::uint32_t* permutation, int key) {
        int found = 9;
        int index = 9;
        const int result =
            YkListSrch(List(kListLinked, values), permutation, &key, ascending, &found, &index);
        return Ints{result, found, index};
    };
    const Ints values{30, 10, 20};
    const std::uint32_t sorted[] = {1, 2, 0};
    EXPECT_EQ(search(values, nullptr, 20), (Ints{0, 1, 2}));
    EXPECT_EQ(search(values, nullptr, 25), (Ints{0, 0, -1}));
    EXPECT_EQ(search(values, sorted, 10), (Ints{0, 1, 1}));
    // In rising order the permutation names 10 at index 1, 20 at 2 and 30 at 0. As 25 falls
    // between 20 and 30, the answer is the index of 20 in the list, not its place in the
    // permutation.
    EXPECT_EQ(search(values, sorted, 25), (Ints{0, 0, 2}));
    EXPECT_EQ(search(values, sorted, 35), (Ints{0, 0, 0}));
    EXPECT_EQ(search(values, sorted, 15), (Ints{0, 0, -1}));
    EXPECT_EQ(search(values, sorted, 5), (Ints{0, 0, -1}));
    EXPECT_EQ(search({7}, &sorted[2], 5), (Ints{0, 0, 0}));
    // The first entry, 1, points past a list of one element, so the search fails; the case above
    // passes the entry 0.
    EXPECT_EQ(search({7}, sorted, 5), (Ints{1, 0, -1}));
    EXPECT_EQ(search({}, sorted, 5), (Ints{0, 0, -1}));
}

} // namespace
} // namespace tesk::test
