/*
 * Tests binary search, insertion and deletion on plain arrays, and the pair list, which keeps its
 * keys in order by itself. The array functions get the element size and a comparison from the
 * caller, and insertion and deletion update the caller's count. The array must have room for one
 * more element before an insertion. The ForNL variants add a fallback search for arrays that are
 * not in order, so some tests use unordered ones on purpose.
 */
#include "tesk/tools/sorted_array.h"

#include "lists.h"
#include "support/faults.h"

#include <climits>
#include <cstdlib>
#include <random>
#include <set>

namespace tesk::test {
namespace {

// Their addresses tell whether both contexts arrive in the right order, and the second also
// receives the value that a release callback reports.
int contexts[2];

int ascendingInContext(void* context1, void* context2, const void* key, const void* element)
{
    EXPECT_TRUE(context1 == &contexts[0] && context2 == &contexts[1]);
    return ascending(key, element);
}

/// Compares only the tens, so that the units tell equal elements apart.
int byTens(const void* key, const void* element)
{
    return intAt(key) / 10 - intAt(element) / 10;
}

Ints afterInserting(Ints values, int value, decltype(YkSortIns) insert)
{
    int count = static_cast<int>(values.size());
    // Makes room for the new element, while count still tells the old size.
    values.push_back(0);
    const int inserted = insert(values.data(), &count, sizeof(int), &value, byTens);
    EXPECT_EQ(count, std::ssize(values) - 1 + inserted);
    values.resize(count);
    return values;
}

TEST(SortedArray, BehavesLikeAMultiset)
{
    std::mt19937 random;
    std::multiset<int> model;
    // Insertions happen only in even rounds, so at most 500 elements are ever needed.
    int array[1000];
    int count = 0;
    for (std::size_t round = 0; round < std::size(array); ++round) {
        const int key = static_cast<int>(random() % 40);
        const bool isThere = model.contains(key);
        // Starts non-null, so that a failed search must store null to pass.
        void* found = &found;
        // Calls everything equal if the size passed on is wrong, which would soon make the search
        // disagree with the model.
        const YsSizedCompare sized = [](const void* a, const void* b, int size) {
            return size == sizeof(int) ? ascending(a, b) : 0;
        };
        ASSERT_EQ(YkSortFind(array, count, sizeof key, &key, sized, &found), isThere);
        ASSERT_TRUE(isThere ? intAt(found) == key : !found);

        if (round % 2) {
            ASSERT_EQ(YkSortDel(array, &count, sizeof key, &key, ascending), isThere);
            if (isThere) model.erase(model.find(key));
        } else {
            // Among the even rounds, those not divisible by 4 allow duplicates through YkSortIns,
            // and the others use YkSortIns2, which refuses a key that is present.
            const bool allowsEqual = round % 4;
            const int inserted = (allowsEqual ? YkSortIns : YkSortIns2)(array, &count, 4, &key, ascending);
            ASSERT_EQ(inserted, allowsEqual || !isThere);
            if (inserted) model.insert(key);
        }
        ASSERT_EQ(Ints(array, array + count), Ints(model.begin(), model.end()));
    }
}

TEST(SortedArray, ANewElementFollowsTheEqualOneThatTheSearchMeets)
{
    // The search meets 51 first, so 59 goes right after it and not after the last equal element.
    EXPECT_EQ(afterInserting({50, 51, 52, 70}, 59, YkSortIns), (Ints{50, 51, 59, 52, 70}));
    // The halving search compares 59 with 70 and then 10 and misses the 50 out of order. The ForNL
    // variant finds it and inserts behind it, but with no equal element, as for 20, it uses the
    // same place as the halving search.
    EXPECT_EQ(afterInserting({10, 70, 50, 80}, 59, YkSortIns), (Ints{10, 59, 70, 50, 80}));
    EXPECT_EQ(afterInserting({10, 70, 50, 80}, 59, YkSortInsForNL), (Ints{10, 70, 50, 59, 80}));
    EXPECT_EQ(afterInserting({10, 70, 50, 80}, 20, YkSortInsForNL), (Ints{10, 20, 70, 50, 80}));

    int array[] = {50, 51, 52, 0};
    int count = 3;
    YkSortIns(array, &count, sizeof(int), &array[2], byTens);
    EXPECT_THAT(array, testing::ElementsAre(50, 51, 52, 52));
    int unordered[] = {10, 70, 80, 20, 0};
    count = 4;
    // Inserting at index 1 shifts 70, 80 and 20 up, so the slot the key points to then holds 80.
    // The key must be copied before the shift for 20 to be stored.
    YkSortIns(unordered, &count, sizeof(int), &unordered[3], byTens);
    EXPECT_THAT(unordered, testing::ElementsAre(10, 20, 70, 80, 20));
}

TEST(SortedArray, TheFallbackFindsAStrayElementUnlessItIsTheFirst)
{
    int array[] = {9, 5, 2, 7};
    const auto find = [&](auto function, int key) {
        void* found = nullptr;
        function(array, 4, sizeof key, &key, ascendingInContext, &found, &contexts[0], &contexts[1]);
        return found;
    };
    EXPECT_EQ(find(YkSortFind2, 7), &array[3]);
    // The search goes from 5 left to 9 and ends there, never reaching the 2 at index 2. The
    // fallback finds it, yet it skips the first element, so 9 is missed even by YkSortFindForNL.
    EXPECT_EQ(find(YkSortFind2, 2), nullptr);
    EXPECT_EQ(find(YkSortFindForNL, 2), &array[2]);
    EXPECT_EQ(find(YkSortFindForNL, 9), nullptr);

    int count = 4;
    const auto remove = [&](auto function, int key, YsContextRelease release) {
        return function(array, &count, 4, &key, ascendingInContext, release, &contexts[0], &contexts[1]);
    };
    const YsContextRelease note = [](void*, void* context2, void* element) {
        *static_cast<int*>(context2) = intAt(element);
    };
    EXPECT_EQ(remove(YkSortDel2, 2, note), 0);
    EXPECT_EQ(remove(YkSortDelForNL, 2, note), 1);
    // A null release is allowed: the element is removed without a callback, and contexts[1] keeps
    // the 2 from the removal before.
    EXPECT_EQ(remove(YkSortDel2, 5, nullptr), 1);
    EXPECT_EQ(contexts[1], 2);
    EXPECT_EQ(Ints(array, array + count), (Ints{9, 7}));
}

TEST(SortedArray, IntsAreSortedDownwards)
{
    // The extremes catch a comparison by subtraction, which would overflow between INT_MIN and a
    // positive value.
    int values[] = {3, INT_MIN, 9, INT_MAX, 3};
    YkSortInt(values, 5);
    EXPECT_THAT(values, testing::ElementsAre(INT_MAX, 9, 3, 3, INT_MIN));
}

TEST(PairList, KeepsItsKeysDescendingAndGrowsByItsStep)
{
    YsPairList list{4, 0, 0, nullptr, 0};
    int value = -1;
    EXPECT_EQ(YkPairIsOnList(&list, 5, &value), 0);
    // A miss overwrites the value with 0.
    EXPECT_EQ(value, 0);
    for (const int key : {5, INT_MAX, INT_MIN, 5}) EXPECT_EQ(YkPairAdd(&list, key, list.count), 0);
    {
        const AllocationFault fault;
        // Four pairs fill the first step, so the fifth needs memory. The failed attempt must leave
        // the list able to take the same key later.
        EXPECT_EQ(YkPairAdd(&list, 7, 9), 1);
    }
    EXPECT_EQ(YkPairAdd(&list, 7, 4), 0);

    Ints values;
    for (int position = 0; position < list.count; ++position) values.push_back(list.pairs[position].value);
    // The values are the positions of arrival: INT_MAX came second, 7 last, then the two 5s in
    // their order of arrival, and INT_MIN third.
    EXPECT_EQ(values, (Ints{1, 4, 0, 3, 2}));
    EXPECT_EQ(list.capacity, 8);
    EXPECT_EQ(list.sorted, 1);
    EXPECT_EQ(YkPairIsOnList(&list, INT_MIN, &value), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(YkPairIsOnList(&list, 4, nullptr), 0);

    list.capacity = list.count;
    list.step = 0;
    // A full list with a step of 0 can gain no slot, so the pair is refused.
    EXPECT_EQ(YkPairAdd(&list, 1, 1), 1);
    std::free(list.pairs);
}

} // namespace
} // namespace tesk::test
