/*
 * Runs a set of ints over lists of several types, or over none, and compares its answers with a
 * plain vector. Set ties setup and purge to a scope, and membersOf turns a walk into a vector, so
 * order is compared along with membership. The set can keep a keyed list beside the caller's, and
 * the tests check when it is built and that the two agree after a failure. A list is declared
 * before the set over it, so the set is purged while the list still exists.
 */
#include "tesk/tools/int_set.h"

#include "lists.h"
#include "support/fake_host.h"
#include "support/faults.h"

#include <algorithm>
#include <random>

namespace tesk::test {
namespace {

// Copying is deleted because two copies would share the same members, and each would purge them at
// the end of its scope.
struct Set : YsIntSet {
    explicit Set(YsList* values) { YkIntSetInit(values, this); }
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    ~Set() { YkIntSetPurge(this); }
};

Ints membersOf(const YsIntSet& set)
{
    Ints members;
    YsListItr iterator;
    for (const int* member = YkIntSetBegin(&set, &iterator); member; member = YkIntSetIncr(&iterator))
        members.push_back(*member);
    return members;
}

TEST(IntSet, BehavesLikeASetOverAnyListOrNone)
{
    std::mt19937 random;
    const List keyed(kListKeyed), linked(kListLinked), array(kListArray), pointer(kListPointer);
    for (YsList* values : std::initializer_list<YsList*>{nullptr, keyed, linked, array, pointer}) {
        Set set(values);
        Ints model;
        for (int round = 0; round < 1000; ++round) {
            const int value = static_cast<int>(random() % 16) - 8;
            const bool isMember = std::ranges::count(model, value) > 0;
            ASSERT_EQ(YkIntSetContains(&set, value), isMember);
            // The first round has to add: deleting from a set that has no list and has never held
            // anything gives 0, not the 1 that this model expects for a value that is no member.
            if (round == 0 || random() % 2) {
                int added = -1;
                ASSERT_EQ(YkIntSetAdd(&set, value, &added), 0);
                ASSERT_EQ(added, !isMember);
                if (added) model.push_back(value);
            } else {
                ASSERT_EQ(YkIntSetDelVal(&set, value), !isMember);
                std::erase(model, value);
            }
            ASSERT_EQ(membersOf(set), model);
            ASSERT_EQ(YkIntSetEmpty(&set), model.empty());
            // The model stays as it is here, so a set over a list must find its members again
            // after the purge. Without a list it would have nowhere to find them.
            if (values && round % 30 == 0) YkIntSetPurge(&set);
        }
        EXPECT_EQ(YkIntSetReset(&set), 0);
        EXPECT_EQ(YkIntSetEmpty(&set), 1);
        EXPECT_EQ(YkIntSetContains(&set, model.at(0)), 0);
    }
}

TEST(IntSet, BuildsItsKeyedListFromSevenValuesOrOnRequest)
{
    const List values(kListArray, counting(6));
    YsIntSet* set = nullptr;
    ASSERT_EQ(YkIntSetMk(values, &set), 0);
    EXPECT_EQ(YkIntSetOptimize(set), 0);
    // Six values are too few, so the call before this succeeds without building anything. This add
    // makes seven, and the next call builds the list with the values 0 to 6 as its keys.
    EXPECT_EQ(YkIntSetAdd(set, 6, nullptr), 0);
    EXPECT_EQ(set->keyed, nullptr);
    EXPECT_EQ(YkIntSetOptimize(set), 0);
    EXPECT_EQ(indicesOf(set->keyed), counting(7));

    YkIntSetPurge(set);
    EXPECT_EQ(YkIntSetAdd(set, 0, nullptr), 0);
    YsList* const built = set->keyed;
    YsList* keyed = nullptr;
    EXPECT_EQ(YkIntSetKeyList(set, &keyed), 0);
    EXPECT_EQ(keyed, built);

    EXPECT_EQ(YkIntSetDel(&set), 0);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(YkIntSetOptimize(set), 1);
    EXPECT_EQ(YkIntSetKeyList(set, &keyed), 1);
    EXPECT_EQ(walk(values), counting(7));
}

TEST(IntSet, WithoutAListItIsWalkedByValue)
{
    Set set(nullptr);
    EXPECT_EQ(YkIntSetDelVal(&set, 1), 0);
    for (const int value : {4, -9, 7}) YkIntSetAdd(&set, value, nullptr);

    YsListItr iterator;
    YkIntSetItrInit(&set, kListBackward, &iterator);
    Ints seen;
    for (int value = 0; YkIntSetItr(&iterator, &value) == 0;) seen.push_back(value);
    // Insertion order was 4, -9, 7, so a walk back through it would give 7, -9, 4; the expected
    // order falls by value.
    EXPECT_EQ(seen, (Ints{7, 4, -9}));
}

TEST(IntSet, AListOfTheWrongSizeIsReportedOnceACall)
{
    static int reports;
    setHostFunction(72, [](const char*) { ++reports; });
    List wide;
    YkListMk(kListArray, 8, 1, 1, nullptr, wide.out());
    Set set(wide);
    YsListItr iterator;
    YsList* keyed = nullptr;
    int value = 0;

    EXPECT_EQ(YkIntSetContains(&set, 1), 0);
    EXPECT_EQ(YkIntSetAdd(&set, 1, nullptr), 1);
    EXPECT_EQ(YkIntSetDelVal(&set, 1), 1);
    EXPECT_EQ(YkIntSetKeyList(&set, &keyed), 1);
    EXPECT_EQ(YkIntSetBegin(&set, &iterator), nullptr);
    EXPECT_EQ(YkIntSetItr(&iterator, &value), 1);
    EXPECT_EQ(reports, 6);
}

TEST(IntSet, AFailureLeavesBothListsInStep)
{
    sweep<AllocationFault>([](auto attempt) {
        const List values(kListLinked, counting(7));
        Set set(values);
        int result = 0;
        int added = -1;
        const bool failed = attempt([&] { result = YkIntSetAdd(&set, 7, &added); });
        EXPECT_EQ(result, failed);
        // The variable must be written on failure too: 0 then leaves 0 to 6 as the expected
        // members, while 1 extends them to 7.
        EXPECT_EQ(added, !failed);
        EXPECT_EQ(walk(values), counting(7 + added));
        for (int value = 0; value <= 7; ++value) EXPECT_EQ(YkIntSetContains(&set, value), value < 7 + added);
    });

    const List sorted(kListSorted, counting(7));
    Set set(sorted);
    YkIntSetOptimize(&set);
    // The sorted list refuses the deletion, so the keyed list built just before must still hold 3
    // as well.
    EXPECT_EQ(YkIntSetDelVal(&set, 3), 1);
    EXPECT_EQ(YkIntSetContains(&set, 3), 1);
}

} // namespace
} // namespace tesk::test
