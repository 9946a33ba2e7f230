// Lists that run out of memory lose nothing and work afterwards.
#include "lists.h"

#include "support/faults.h"

#include <array>
#include <cstdlib>

namespace tesk::test {
namespace {

// Small pages let lists of a few dozen elements reach the paged layouts, where one change can need
// several allocations.
class ListOutOfMemory : public testing::Test {
protected:
    ListOutOfMemory() { YgPageSize = kTinyPage; }

    /// After each failure of `operation` the list must be as it was, and a second try must give `result`.
    template <typename Operation>
    static void checkAllOrNothing(int type, int count, Operation operation, const Ints& result)
    {
        SCOPED_TRACE(testing::Message() << count << " in type " << type);
        sweep<AllocationFault>([&](auto attempt) {
            const List list(type, counting(count), count, 20);
            int status = 0;
            const bool failed = attempt([&] { status = operation(list); });
            // The list is made outside the attempt, so faults strike the operation alone. The
            // status must match both ways: a fault may not go unreported, nor may a call fail
            // without one.
            EXPECT_EQ(status, failed);
            if (failed) {
                // Access by index and the walk are checked separately, since a half-undone change
                // could break one and leave the other intact.
                for (int index = 0; index < count; ++index)
                    ASSERT_THAT(list.at(index), testing::Pointee(index));
                EXPECT_EQ(walk(list), counting(count));
                EXPECT_EQ(operation(list), 0);
            }
            EXPECT_EQ(walk(list), result);
        });
    }
};

TEST_F(ListOutOfMemory, MakingOrCopyingGivesNoList)
{
    for (const int type : kAllTypes) {
        const List source(type, counting(40));
        sweep<AllocationFault>([&](auto attempt) {
            List made;
            List copy;
            int failures = 0;
            const bool failed = attempt([&] {
                failures = YkListMk(type, 4, 40, 1, nullptr, made.out()) + YkListCopy(source, copy.out());
            });
            // A fault is expected to hit one of the two calls, so the sum is 0 or 1, and the
            // missing lists must add up to the same number.
            EXPECT_EQ(failures, failed);
            EXPECT_EQ(!*made.out() + !*copy.out(), failures);
        });
    }
}

TEST_F(ListOutOfMemory, AppendingCanBeTriedAgain)
{
    // The counts meet a full leaf, flat growth, the turn to pages, and the second level.
    for (const int type : {kListKeyed, kListLinked, kListArray, kListPointer, kListSorted}) {
        for (const int count : {0, 6, 13, 30}) {
            if (count == 0 && (type == kListArray || type == kListPointer)) continue;
            const auto append = [=](const List& list) { return list.set(count, count); };
            checkAllOrNothing(type, count, append, counting(count + 1));
        }
    }
}

TEST_F(ListOutOfMemory, GrowthThatFailedMidwayLeavesNoHoles)
{
    const auto growAndFill = [](const List& list) {
        // Asks for what is missing up to 120, so a retry after partial growth requests just the
        // rest: 110 places for a list that still has room for 10.
        if (YkListResizeArr(list, 120 - list->capacity) != 0) return 1;
        // The fill must need no more memory: its results are not passed on, so a fault here would
        // leave the status at 0 and fail the check.
        for (int value = list->count; value < 120; ++value) list.set(value, value);
        return 0;
    };
    checkAllOrNothing(kListArray, 10, growAndFill, counting(120));
    checkAllOrNothing(kListPointer, 110, growAndFill, counting(120));
}

TEST_F(ListOutOfMemory, ASplitThroughSeveralLevelsLosesNoKey)
{
    sweep<AllocationFault>([](auto attempt) {
        const List list(kListKeyed);
        // The keys differ in their top four bits alone, from 0 to 0x50000000; the one added under
        // faults is 0x60000000, still a positive int.
        for (int value = 0; value < 6; ++value) list.set(value << 28, value);
        int result = 0;
        const bool failed = attempt([&] { result = list.set(6 << 28, 6); });
        EXPECT_EQ(result, failed);
        // For a keyed list this is the highest key, so it must not rise before the insertion has
        // succeeded.
        EXPECT_EQ(list->capacity, (failed ? 5 : 6) << 28);
        EXPECT_EQ(list.set(6 << 28, 6), 0);
        for (int value = 0; value < 7; ++value) EXPECT_THAT(list.at(value << 28), testing::Pointee(value));
    });
}

TEST_F(ListOutOfMemory, WalksBySparseKeysMissNothing)
{
    for (const int direction : {kListForward, kListBackward}) {
        sweep<AllocationFault>([=](auto attempt) {
            const List list(kListKeyed);
            const int sense = direction == kListForward ? 1 : -1;
            // Negating the keys mirrors the list: forward meets -900, 70, 5000 and backward 900,
            // -70, -5000. The stored values keep their signs, so one expected order serves both
            // directions.
            for (const int key : {5000, -900, 70}) list.set(sense * key, key);

            YsListItr iterator;
            YkListItrInit2(list, direction, &iterator);
            std::array<int, 3> seen{};
            bool isAdded = false;
            attempt([&] {
                // The walk must give all three values whether or not a fault strikes; the
                // insertion after it may fail, and isAdded tells which list to expect.
                for (int& value : seen) YkListItr(&iterator, &value);
                isAdded = list.set(sense * 600, 600) == 0;
            });
            EXPECT_THAT(seen, testing::ElementsAre(-900, 70, 5000));
            EXPECT_EQ(walk(list, direction), isAdded ? (Ints{-900, 70, 600, 5000}) : (Ints{-900, 70, 5000}));
        });
    }
}

TEST_F(ListOutOfMemory, ConversionsLeaveTheSourceAsItWas)
{
    for (const int type : {kListKeyed, kListArray, kListPointer, kListFixed}) {
        const auto convert = [=](const List& list) { return YkListConvert(type, list); };
        checkAllOrNothing(kListLinked, 10, convert, counting(10));
    }
    const auto flatten = [](const List& list) {
        void* block = nullptr;
        return YkListGetArray(list, &block);
    };
    checkAllOrNothing(kListKeyed, 10, flatten, counting(10));

    const auto sortIndices = [](const List& list) {
        std::uint32_t* permutation = nullptr;
        const int result = YkListSort2(list, ascending, &permutation);
        std::free(permutation);
        return result;
    };
    checkAllOrNothing(kListArray, 10, sortIndices, counting(10));
}

TEST_F(ListOutOfMemory, AFailedConcatenationKeepsBothLists)
{
    for (const int type : {kListLinked, kListArray, kListPointer}) {
        sweep<AllocationFault>([=](auto attempt) {
            const List target(type, counting(3));
            // Holds 3 to 12, so that a join with 0, 1, 2 gives counting(13). A failure must leave
            // all ten here and three in the target.
            const List source(kListKeyed, counting(10, 3));
            int result = 0;
            const bool failed = attempt([&] { result = YkListConcat(target, source); });
            EXPECT_EQ(result, failed);
            EXPECT_EQ(walk(target), counting(failed ? 3 : 13));
            EXPECT_EQ(walk(source), counting(failed ? 10 : 0, 3));
        });
    }
}

TEST_F(ListOutOfMemory, LargeElementsNeedRoomToBeHeld)
{
    sweep<AllocationFault>([](auto attempt) {
        List list;
        YkListMk(kListArray, sizeof(std::array<int, 50>), 1, 1, nullptr, list.out());
        const std::array<int, 50> elements[] = {{1}, {2}};
        YkListSet(list, 0, &elements[0]);

        int result = 0;
        const bool failed = attempt(
            [&] { result = YkListIns(list, 0, &elements[1]) != 0 || YkListSort(list, ascending) != 0; });
        EXPECT_EQ(result, failed);
        // The count tells which step failed: after a failed insertion just 1 is there, after a
        // failed sort the inserted 2 stands before it.
        const Ints afterFailure = list->count == 1 ? Ints{1} : Ints{2, 1};
        EXPECT_EQ(walk(list), failed ? afterFailure : (Ints{1, 2}));
    });
}

} // namespace
} // namespace tesk::test
