/*
 * Pins down what the list functions return and leave behind for the six list types: creation,
 * growth, odd arguments, deletion and reuse. A result of 0 mostly means success and 1 refusal, and
 * many tests then walk the list to see whether a refusal changed it. The types share one interface
 * but differ in storage, so several tests run the same calls over a set of types. Logged errors
 * are read back with takeAlerts, and messages to the host through replaced host functions.
 */
#include "lists.h"

#include "support/clock.h"
#include "support/fake_host.h"
#include "support/installation.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

namespace tesk::test {
namespace {

TEST(List, ANewHeaderTellsItsCapacityAndStep)
{
    // A keyed or linked list has no slots, so its capacity is 0 whatever is asked. Array and
    // pointer lists raise a capacity or step below 1 to 1, while a fixed list takes a negative
    // capacity as 0 and has no step.
    const struct {
        int type, initial, step, capacity, storedStep;
    } cases[] = {{kListKeyed, 9, 9, 0, 1},   {kListLinked, 9, 9, 0, 1},  {kListArray, 9, 3, 9, 3},
                 {kListArray, -4, -4, 1, 1}, {kListPointer, 9, 3, 9, 3}, {kListPointer, 0, 0, 1, 1},
                 {kListSorted, 9, 9, 0, 0},  {kListFixed, 9, 3, 9, 0},   {kListFixed, -4, 3, 0, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.type);
        List list;
        // The address of the list serves merely as a non-null user pointer, which the header keeps
        // for sorted lists alone.
        ASSERT_EQ(YkListMk(expected.type, 12, expected.initial, expected.step, &list, list.out()), 0);
        EXPECT_EQ(list->capacity, expected.capacity);
        EXPECT_EQ(list->step, expected.storedStep);
        EXPECT_EQ(list->user != nullptr, expected.type == kListSorted);
        EXPECT_EQ(YkListIsArray(list), expected.type == kListArray || expected.type == kListFixed);
    }
}

TEST(List, ABadSizeIsLoggedButABadTypeIsNot)
{
    startTools();
    const TickingClock clock;
    YgPageSize = 0;
    List list;
    EXPECT_EQ(YkListMk(kListArray, 0, 1, 1, nullptr, list.out()), 1);
    EXPECT_EQ(YkMkArr(kListArray, -1, 1, 1, nullptr, list.out()), 1);
    EXPECT_EQ(takeAlerts(), (Ints{3, 3}));

    EXPECT_EQ(YkListMk(6, 4, 1, 1, nullptr, list.out()), 1);
    EXPECT_EQ(YkMkArr(kListFixed, 4, 1, 1, nullptr, list.out()), 1);
    EXPECT_EQ(takeAlerts(), Ints{});

    // 8 * (2^29 + 1) is 2^32 + 8 bytes, which would wrap to 8 in 32 bits and pass for a tiny
    // request. The page size of 0 set above keeps the array flat, so the whole size counts.
    for (const int type : {kListArray, kListPointer, kListFixed})
        EXPECT_EQ(YkListMk(type, 8, (1 << 29) + 1, 1, nullptr, list.out()), 1);
    EXPECT_EQ(takeAlerts(), (Ints{1, 1, 1}));
    EXPECT_EQ(*list.out(), nullptr);
}

TEST(List, GrowsByWholeStepsAndAtMostEleven)
{
    for (const int type : {kListArray, kListPointer}) {
        const List list(type, {}, 1, 2);
        // From 1 slot in steps of 2, index 23 needs 24 slots and so twelve steps, one too many.
        // Index 22 needs 23 slots, which is 1 + 11 * 2. A refused call leaves the capacity as it
        // was.
        EXPECT_EQ(list.set(23, 7), 1);
        EXPECT_EQ(list.insert(23, 7), 1);
        EXPECT_EQ(list->capacity, 1);

        EXPECT_EQ(list.set(22, 7), 0);
        EXPECT_EQ(list->capacity, 23);
        EXPECT_EQ(list->count, 23);
        // Setting past the end raises the count over the gap, and the skipped elements read as
        // zero.
        EXPECT_EQ(*list.at(21), 0);

        EXPECT_EQ(list.insert(0, 8), 0);
        EXPECT_EQ(list->capacity, 25);
        EXPECT_EQ(list.insert(25, 9), 0) << "at the capacity, with a slot to spare";
        EXPECT_EQ(list->capacity, 27);
        EXPECT_EQ(list->count, 26);
        // Reading is bounded by the capacity, not by the count: index 26 is a spare slot of 27,
        // and 27 is outside.
        EXPECT_NE(list.at(26), nullptr);
        EXPECT_EQ(list.at(27), nullptr);
    }
}

TEST(List, GrowthThatIsNegativeOrBeyondAnIntIsRefused)
{
    // Paged storage allocates nothing up front for a larger capacity, so only the count of slots can stop it.
    startTools();
    const TickingClock clock;
    YgPageSize = kTinyPage;
    const struct {
        int type, count;
    } cases[] = {{kListArray, 2}, {kListPointer, 2}, {kListArray, 20}};
    for (const auto& [type, count] : cases) {
        SCOPED_TRACE(count);
        const List list(type, counting(count), count, INT_MAX);
        // Adding INT_MAX to the count overflows an int. 2^30 more slots can still be counted, but
        // at 4 bytes each they come to more than 2^32 bytes.
        for (const int slots : {-1, INT_MAX, 1 << 30}) {
            EXPECT_EQ(YkListResizeArr(list, slots), 1);
            EXPECT_EQ(YkResizeArr(list, slots), 1);
        }
        // Drops the alerts of the calls above, so that the next check sees those of set alone.
        takeAlerts();
        // The list is full, so this needs one step, and a step of INT_MAX cannot be added to the
        // capacity.
        EXPECT_EQ(list.set(count, 3), 1);
        EXPECT_EQ(takeAlerts(), Ints{1}) << "logged like a failed allocation";
        EXPECT_EQ(list->capacity, count);
        EXPECT_EQ(walk(list), counting(count));
    }
}

TEST(List, EachTypeHasItsOwnAnswerToAnOddRequest)
{
    // The results are for keyed, linked, array, pointer, sorted and fixed lists of 3 elements in 5 slots.
    const struct {
        const char* request;
        // Returns 0 or 1 as the list function does. The lambdas that read name int as their return
        // type, because a negated pointer gives a bool and such a lambda would not convert to this
        // pointer type.
        int (*run)(const List&);
        // Indexed by the type constant itself, so the order of the columns must follow the values
        // of the constants.
        std::array<int, 6> results;
    } cases[] = {
        {"set at -1", [](const List& list) { return list.set(-1, 9); }, {0, 0, 1, 1, 0, 1}},
        {"set past the count", [](const List& list) { return list.set(4, 9); }, {0, 1, 0, 0, 0, 0}},
        {"set past the slots", [](const List& list) { return list.set(5, 9); }, {0, 1, 0, 0, 0, 1}},
        {"set null", [](const List& list) { return YkListSet(list, 0, nullptr); }, {1, 1, 1, 1, 1, 1}},
        {"insert at -1", [](const List& list) { return list.insert(-1, 9); }, {0, 0, 0, 0, 1, 1}},
        {"insert at -2", [](const List& list) { return list.insert(-2, 9); }, {0, 0, 1, 1, 1, 1}},
        {"insert past the slots", [](const List& list) { return list.insert(5, 9); }, {0, 1, 0, 0, 1, 1}},
        {"read at -1", [](const List& list) -> int { return !list.at(-1); }, {1, 1, 1, 1, 1, 1}},
        {"read a spare slot", [](const List& list) -> int { return !list.at(4); }, {1, 1, 0, 0, 1, 0}},
        {"remove nothing", [](const List& list) { return YkListDelElem(list, 2, 1); }, {0, 0, 1, 1, 1, 1}},
        {"remove from -1", [](const List& list) { return YkListDelElem(list, -1, 0); }, {1, 1, 1, 1, 1, 1}},
        {"remove a value",
         [](const List& list) { return YkListDelVal(list, list.at(1)); },
         {0, 0, 0, 0, 1, 0}},
        {"shrink to -1", [](const List& list) { return YkListDownsize(list, -1); }, {1, 1, 1, 1, 1, 1}},
        {"shrink to more", [](const List& list) { return YkListDownsize(list, 4); }, {1, 0, 1, 1, 0, 1}},
        {"shrink to the slots", [](const List& list) { return YkListDownsize(list, 5); }, {1, 0, 0, 0, 0, 0}},
        {"grow", [](const List& list) { return YkResizeArr(list, 1); }, {0, 0, 0, 0, 0, 1}},
        {"reverse", [](const List& list) { return YkListRvrs(list); }, {0, 0, 0, 0, 1, 0}},
        {"sort", [](const List& list) { return YkListSort(list, ascending); }, {1, 1, 0, 0, 1, 0}},
    };
    for (const auto& [request, run, results] : cases) {
        for (const int type : kAllTypes) {
            SCOPED_TRACE(testing::Message() << request << " in type " << type);
            const List list(type, {1, 2, 3}, 5);
            EXPECT_EQ(run(list), results[type]);
            // A 0 may have changed the list, so the contents are compared only after a 1, which
            // must have left all three elements alone.
            if (results[type] == 0) continue;
            EXPECT_EQ(walk(list), (Ints{1, 2, 3}));
        }
    }
}

TEST(List, ALinkedListSetsItsFirstElementAtAnyIndexBelowOne)
{
    const List list(kListLinked, {1, 2, 3});
    EXPECT_EQ(list.set(-1, 8), 0);
    EXPECT_EQ(list.set(INT_MIN, 9), 0);
    EXPECT_EQ(walk(list), (Ints{9, 2, 3}));

    const List empty(kListLinked);
    // At an index equal to the count a linked list appends, which is how the List constructor
    // fills it, so an empty list accepts index 0 but not -1.
    EXPECT_EQ(empty.set(-1, 9), 1) << "it has no first element, and -1 is not its count";
    EXPECT_EQ(empty->count, 0);
}

TEST(List, ARangeThatRunsOutRemovesWhatItMetInKeyedAndLinkedLists)
{
    for (const int type : {kListKeyed, kListLinked, kListArray}) {
        const List list(type, {1, 2, 3});
        // The result is 1 for all three types, but it does not mean that nothing happened: keyed
        // and linked lists drop elements 1 and 2 before they find the range too long, while an
        // array checks the range first.
        EXPECT_EQ(YkListDelElem(list, 1, INT_MAX), 1);
        EXPECT_EQ(walk(list), type == kListArray ? (Ints{1, 2, 3}) : Ints{1});
    }
}

TEST(List, ANullListIsHarmless)
{
    int value = 1;
    int index = 0;
    EXPECT_EQ(YkListSet(nullptr, 0, &value), 1);
    EXPECT_EQ(YkListGet(nullptr, 0, &value), 1);
    EXPECT_EQ(YkListDelElem(nullptr, 0, 0), 1);
    EXPECT_EQ(YkListSetUnique(nullptr, &value, &index), 1);
    // The index is written even though the call fails, so the 0 it started with does not survive.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(YkListIndexOf(nullptr, &value, kListForward), -1);
    // Deleting from a null list counts as done and returns 0, unlike setting, getting or removing
    // a range.
    EXPECT_EQ(YkListDelVal(nullptr, &value), 0);
    EXPECT_EQ(YkListReset(nullptr), 0);
    EXPECT_EQ(YkListOfListDel(nullptr), 0);
    EXPECT_EQ(walk(nullptr), Ints{});
    YkListDel(nullptr);
}

TEST(List, AnElementMayComeFromTheListItself)
{
    for (const int pageSize : {0, kTinyPage}) {
        YgPageSize = pageSize;
        for (const int type : {kListLinked, kListArray, kListPointer, kListFixed}) {
            SCOPED_TRACE(type);
            // Three slots and a step of 1 make the growing types enlarge their storage while the
            // source element still lies in it. A fixed list cannot grow, so it gets 20 slots for
            // the 11 elements reached below.
            const List list(type, {1, 2, 3}, type == kListFixed ? 20 : 3, 1);
            // The source points into the list, so its value must outlast any move of the storage.
            // The calls give 1 2 3 1, then 3 1 2 3 1, and then six copies of the 2 at index 2.
            EXPECT_EQ(YkListSet(list, 3, list.at(0)), 0);
            EXPECT_EQ(YkListIns(list, 0, list.at(2)), 0);
            EXPECT_EQ(YkListFill(list, 5, 6, list.at(2)), 0);
            EXPECT_EQ(walk(list), (Ints{3, 1, 2, 3, 1, 2, 2, 2, 2, 2, 2}));
            // The value to delete is itself one of the elements removed, so it must be kept while
            // the list closes up. This removes both 3s, and the next call the seven 2s.
            EXPECT_EQ(YkListDelVal(list, list.at(3)), 0);
            EXPECT_EQ(YkListDelVal(list, list.at(3)), 0);
            EXPECT_EQ(walk(list), (Ints{1, 1}));
        }
    }
}

TEST(List, CanBeFilledAgainAfterItsStorageIsGone)
{
    YgPageSize = kTinyPage;
    for (const int type : kAllTypes) {
        SCOPED_TRACE(type);
        const List list(type, counting(40));
        EXPECT_EQ(YkListReset(list), 0);
        // A reset empties the list but keeps the slots of the types that have them, so the first
        // set needs no growth.
        EXPECT_EQ(list->capacity, type == kListArray || type == kListPointer || type == kListFixed ? 40 : 0);
        EXPECT_EQ(list.set(0, 5), 0);
        EXPECT_EQ(walk(list), Ints{5});

        YkListDelList(list);
        EXPECT_TRUE(!list->data && !list->ring && list->count == 0 && list->capacity == 0 &&
                    list->level == 0);
        // YkListDelList takes the slots too. The other types make new storage on demand, but a
        // fixed list cannot grow from 0 slots and refuses.
        EXPECT_EQ(list.set(0, 6), type == kListFixed);
        EXPECT_EQ(walk(list), type == kListFixed ? Ints{} : Ints{6});
    }
}

TEST(List, AListOfListsIsFreedWholeUnlessItsElementsAreNoPointers)
{
    // Static, because the host functions are lambdas without captures.
    static std::string heard;
    setHostFunction(72, [](const char* text) { heard += text; });
    setHostFunction(35, [] { heard += "!"; });

    YsList* outer = nullptr;
    ASSERT_EQ(YkListMk(kListLinked, sizeof(YsList*), 0, 1, nullptr, &outer), 0);
    for (const int type : {-1, 0, 1, 2}) {
        // Null from the start, so when no list is made, as for the type -1, the outer list
        // receives a null element, which the deletion must cope with.
        YsList* inner = nullptr;
        YkListMk(type, 1, 1, 1, nullptr, &inner);
        YkListIns(outer, -1, &inner);
    }
    EXPECT_EQ(YkListOfListDel(&outer), 0);
    EXPECT_EQ(outer, nullptr);
    EXPECT_EQ(heard, "");

    List ints(kListArray, {1, 2});
    EXPECT_EQ(YkListOfListDel(ints.out()), 0);
    EXPECT_EQ(*ints.out(), nullptr);
    // An int is smaller than a pointer, so the elements are not followed, yet the list itself is
    // freed and the call returns 0. The exclamation mark comes from host function 35, called after
    // the text went to 72.
    EXPECT_EQ(heard, "List size mismatch!");
}

TEST(List, ASizeMismatchStopsTheHostAndThenTellsItOfTheFailure)
{
    static std::string calls;
    setHostFunction(72, [](const char* text) { calls += text; });
    setHostFunction(35, [] { calls += ", failure"; });
    // A null text reaches neither host function, since calls holds nothing from it at the end.
    YkStopError(nullptr);
    EXPECT_EQ(YkListSizeError(), 1);
    EXPECT_EQ(calls, "List size mismatch, failure");
}

TEST(FixedList, WorksInTheCallersArrayAndNeverFreesIt)
{
    int array[3] = {1, 2};
    YsList header;
    // The arguments are element size, count, capacity, array and header. A count above the
    // capacity or below 0 is refused, and so is an element size of 0, but a null array gives a
    // valid list without slots.
    EXPECT_EQ(YkListWrapArr(4, 4, 3, array, &header), 1);
    EXPECT_EQ(YkListWrapArr(4, -1, 3, array, &header), 1);
    EXPECT_EQ(YkListWrapArr(0, 0, 3, array, &header), 1);
    EXPECT_EQ(YkListWrapArr(4, 2, 3, nullptr, &header), 0);
    EXPECT_EQ(header.capacity, 0);

    ASSERT_EQ(YkListWrapArr(4, 2, 3, array, &header), 0);
    // The source is inside the array that the insertion shifts: 1 2 becomes 2 1 2. That fills the
    // three slots, so the second insertion is refused.
    EXPECT_EQ(YkListIns(&header, 0, &array[1]), 0);
    EXPECT_EQ(YkListIns(&header, 0, &array[1]), 1);
    YkListDelList(&header);
    EXPECT_THAT(array, testing::ElementsAre(2, 1, 2));
}

TEST(PointerList, KeepsTheBlocksOfRemovedElementsForLaterOnes)
{
    const List list(kListPointer, {0, 1, 2, 3}, 5);
    // Slot 4 is spare but already has its block, so all five addresses can be noted before
    // anything is removed.
    const std::vector<int*> blocks{list.at(0), list.at(1), list.at(2), list.at(3), list.at(4)};
    EXPECT_EQ(YkListDelElem(list, 1, 2), 0);
    EXPECT_EQ(list.insert(0, 9), 0);
    // The insertion takes over block 2, freed by the removal, instead of allocating. Blocks 0 and
    // 3 still hold the survivors, and 4 and 1 wait in the spare slots. Elements keep their
    // addresses while the slots are reordered.
    EXPECT_EQ((std::vector{list.at(0), list.at(1), list.at(2), list.at(3), list.at(4)}),
              (std::vector{blocks[2], blocks[0], blocks[3], blocks[4], blocks[1]}));
}

TEST(LinkedList, InsertsBesideACursorAndHandsOverAnElement)
{
    const List list(kListLinked, {5});
    YsListItr iterator;
    YkListItrInit2(list, kListForward, &iterator);
    int value = 0;
    // Before the first step the iterator stands on no element, so there is nothing to insert
    // beside.
    EXPECT_EQ(YkLnkLstLocIns(list, &iterator, 1, &value), 1);
    ASSERT_EQ(YkListItr(&iterator, &value), 0);
    // The third argument chooses the side: 1 and 3 go before the 5, and 2 and 4 after it. The
    // cursor stays on the 5, so later values land closer to it.
    for (value = 1; value <= 4; ++value) EXPECT_EQ(YkLnkLstLocIns(list, &iterator, value % 2, &value), 0);
    EXPECT_EQ(walk(list), (Ints{1, 3, 5, 4, 2}));

    void* element = nullptr;
    EXPECT_EQ(YkLnkLstDelNode(list, 5, &element), 1);
    // The node goes, but its element passes to the caller, who must free it with YkMemFree.
    ASSERT_EQ(YkLnkLstDelNode(list, 0, &element), 0);
    EXPECT_EQ(intAt(element), 1);
    YkMemFree(&element);

    YsListNode* node = nullptr;
    // A negative index leads to the first node. The nodes form a ring, so the one before the first
    // is the last, holding 2.
    ASSERT_EQ(LnkListSeekNode(list, -3, &node), 0);
    EXPECT_EQ(node, list->data);
    EXPECT_EQ(intAt(node->prev->element), 2);

    const List array(kListArray, {1});
    // On an array this returns 0 without removing anything, whereas the two node functions after
    // it report 1.
    EXPECT_EQ(YkLnkLstDelNode(array, 0, &element), 0);
    EXPECT_EQ(YkLnkLstInsNode(array, 0, &value), 1);
    EXPECT_EQ(LnkListSeekNode(array, 0, &node), 1);
    EXPECT_EQ(walk(array), Ints{1});
}

TEST(KeyedList, TheKeyMinusOneIsAKeyLikeAnyOther)
{
    const List list(kListKeyed);
    const int value = 7;
    list.set(-1, value);
    int index = 0;
    // The value is already there, so no element is added and its key comes back. That key is -1,
    // which is also what a failed call stores, so only the result tells the two apart.
    EXPECT_EQ(YkListSetUnique(list, &value, &index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(YkListDelVal(list, &value), 0);
    EXPECT_EQ(list->count, 0);
}

TEST(KeyedList, NewKeysFollowTheHighestButNeverWrap)
{
    const List list(kListKeyed);
    list.set(INT_MAX - 1, 0);
    int value = 1;
    int index = 0;
    EXPECT_EQ(YkListSetUnique(list, &value, &index), 0);
    EXPECT_EQ(index, INT_MAX);
    // The next key would be INT_MAX + 1, so the call fails instead of wrapping to a negative key.
    // Filling two keys from INT_MAX fails likewise and leaves the list as it was.
    EXPECT_EQ(YkListSetUnique(list, &++value, &index), 1);
    EXPECT_EQ(YkListFill(list, INT_MAX, 2, &value), 1);
    EXPECT_EQ(indicesOf(list), (Ints{INT_MAX - 1, INT_MAX}));
}

TEST(KeyedList, ALeafSplitsOnItsSeventhKey)
{
    const List list(kListKeyed);
    // Six keys still share one leaf, a chain kept in ascending signed order whatever the order of
    // insertion.
    for (const int key : {48, -16, 96, 16, 64, 32}) list.set(key, 0);
    const auto& root = *static_cast<YsListHashNode*>(list->data);
    Ints chain;
    for (auto* node = static_cast<YsListNode*>(root.pointer); node; node = node->next)
        chain.push_back(node->index);
    EXPECT_EQ(chain, (Ints{-16, 16, 32, 48, 64, 96}));

    list.set(80, 0);
    const auto child = [](const YsListHashNode& branch, int digit) {
        // A count of 0 marks a branch, whose pointer leads to an array of children instead of a
        // chain.
        EXPECT_EQ(branch.count, 0U);
        return static_cast<YsListHashNode**>(branch.pointer)[digit];
    };
    EXPECT_EQ(child(root, 1), nullptr);
    // Keys are divided by hexadecimal digits from the lowest. All seven are multiples of 16, so
    // they land together in child 0, which must split again: 16 to 96 give the second digits 1 to
    // 6, and -16, or 0xFFFFFFF0, gives 15.
    for (const int digit : {1, 2, 3, 4, 5, 6, 15}) EXPECT_EQ(child(*child(root, 0), digit)->count, 1U);
}

} // namespace
} // namespace tesk::test
