/*
 * Copies, converts, flattens and joins lists, often for each pair of source and target types, and
 * checks what both lists hold afterwards. Expected contents mostly come from counting, so a lost,
 * doubled or misplaced element shows up in the walk. A call that is refused must leave its lists
 * as they were. The page size is a global that is set before the lists are made, and it outlasts
 * the helper that sets it.
 */
#include "lists.h"

#include <cstdlib>

namespace tesk::test {
namespace {

/// Runs `test(from, to)` for every two types, with pages small enough to come into play.
template <typename Test>
void forEachPairOfTypes(Test test)
{
    for (const int pageSize : {0, kTinyPage}) {
        YgPageSize = pageSize;
        for (const int from : kAllTypes) {
            for (const int to : kAllTypes) {
                SCOPED_TRACE(testing::Message() << from << " to " << to << ", page size " << pageSize);
                test(from, to);
            }
        }
    }
}

// The calls that adopt a block take ownership of it, so the values are copied out of the vector,
// which frees its own storage.
int* heapBlock(const Ints& values)
{
    void* block = nullptr;
    YkMemDup(static_cast<int>(values.size() * sizeof(int)), values.data(), &block);
    return static_cast<int*>(block);
}

TEST(ListCopy, HasTheSameElementsKeysAndRoom)
{
    YgPageSize = kTinyPage;
    for (const int type : kAllTypes) {
        for (const int count : {0, 3, 50}) {
            const List list(type, counting(count), count + 2);
            // A negative key, added last, tells a copy that keeps the keys from one that numbers
            // the elements anew.
            if (type == kListKeyed) list.set(-70, 1);
            List copy;
            ASSERT_EQ(YkListCopy(list, copy.out()), 0);
            EXPECT_EQ(copy->type, type == kListFixed ? kListArray : type);
            EXPECT_EQ(copy->capacity, list->capacity);
            EXPECT_EQ(walk(copy), walk(list));
            EXPECT_EQ(indicesOf(copy), indicesOf(list));
        }
    }
}

TEST(ListCopy, OverwritesOrAppendsInEitherOrder)
{
    const struct {
        int append, reverse;
        Ints result;
    } cases[] = {{0, 0, {1, 2, 9}}, {0, 1, {2, 1, 9}}, {1, 0, {7, 8, 9, 1, 2}}, {1, 1, {7, 8, 9, 2, 1}}};
    forEachPairOfTypes([&](int from, int to) {
        for (const auto& [append, reverse, result] : cases) {
            if (to == kListSorted && !append) continue;
            const List target(to, {7, 8, 9}, 5);
            const bool isMixed = (from == kListKeyed) != (to == kListKeyed);
            EXPECT_EQ(YkListCopy2(List(from, {1, 2}), target, append, reverse), isMixed);
            // Between keyed lists the flags make no difference: the elements 1 and 2 go to their
            // own keys 0 and 1, where they replace 7 and 8.
            EXPECT_EQ(walk(target), isMixed ? (Ints{7, 8, 9}) : to == kListKeyed ? cases[0].result : result);
        }
    });
}

TEST(ListConversion, KeepsTheElementsInOrder)
{
    forEachPairOfTypes([](int from, int to) {
        for (const int count : {0, 40}) {
            const List list(from, counting(count));
            // Turning a list into a sorted one needs a compare function, which a list made as
            // another type lacks; an empty list has nothing to compare and converts. A refusal
            // must leave type and elements alone.
            const bool lacksCompare = to == kListSorted && from != kListSorted && count > 0;
            EXPECT_EQ(YkListConvert(to, list), lacksCompare);
            EXPECT_EQ(list->type, lacksCompare ? from : to);
            EXPECT_EQ(walk(list), counting(count));
        }
    });
}

TEST(ListConversion, ALinkedListBecomesAPointerListInPlace)
{
    const List list(kListLinked, {1, 2, 3});
    const int* const element = list.at(1);
    List other;
    EXPECT_EQ(YkListCnvrt(kListPointer, list, other.out()), 0);
    // The linked list itself changes type, so no second list comes back and pointers to its
    // elements stay valid.
    EXPECT_EQ(*other.out(), nullptr);
    EXPECT_EQ(list->capacity, 3);
    EXPECT_EQ(list.at(1), element);
}

TEST(ListConversion, AKeyedListGivesItsElementsInOrderOfInsertion)
{
    const List keyed(kListKeyed);
    for (const int key : {9, -3, 4}) keyed.set(key, key);
    const List target(kListArray, {1});
    EXPECT_EQ(HashConvertList(keyed, target), 0);
    EXPECT_EQ(walk(target), (Ints{1, 9, -3, 4}));
    EXPECT_EQ(YkKeyListCnvrt(keyed, target), 0);
    EXPECT_EQ(walk(target), (Ints{9, -3, 4}));
    EXPECT_EQ(YkKeyListCnvrt(target, keyed), 1);

    EXPECT_EQ(YkListConvert(kListArray, keyed), 0);
    EXPECT_EQ(walk(keyed), (Ints{9, -3, 4}));
    EXPECT_EQ(keyed->step, 5);
}

TEST(ListConversion, AListIsNotItsOwnTarget)
{
    const List list(kListArray, {1, 2, 3});
    EXPECT_EQ(YkListConcat(list, list), 1);
    EXPECT_EQ(YkListCopy2(list, list, 1, 0), 1);
    // Reversing a list onto itself must exchange pairs: copying 3, 2, 1 forward in place would
    // read the overwritten first slot and end as 3, 2, 3.
    EXPECT_EQ(YkListCopy2(list, list, 0, 1), 0);
    EXPECT_EQ(walk(list), (Ints{3, 2, 1}));

    const List keyed(kListKeyed, {1, 2, 3});
    EXPECT_EQ(YkKeyListCnvrt(keyed, keyed), 1);
    EXPECT_EQ(HashConvertList(keyed, keyed), 1);
    EXPECT_EQ(walk(keyed), (Ints{1, 2, 3}));
}

TEST(ListBlocks, AnyListGivesUpItsElementsAsOneBlock)
{
    YgPageSize = kTinyPage;
    for (const int type : kAllTypes) {
        for (const int size : {0, 5, 20, 70}) {
            SCOPED_TRACE(testing::Message() << size << " in type " << type);
            const List list(type, counting(size));
            int count = -1;
            // Starts as a pointer that must not be freed, so the call has to replace it even for
            // an empty list.
            int* block = &count;
            ASSERT_EQ(YkListCnvrtArr(0, list, &count, reinterpret_cast<void**>(&block)), 0);
            EXPECT_EQ(Ints(block, block + count), counting(size));
            std::free(block);
            // The emptied list takes new elements again, except a fixed one, which has no room
            // left and cannot grow.
            EXPECT_EQ(list.set(0, 1), type == kListFixed);
        }
    }
}

TEST(ListBlocks, AnyListShowsItsElementsAsOneBlockAndCanStillGrow)
{
    YgPageSize = kTinyPage;
    for (const int type : kAllTypes) {
        for (const int size : {0, 5, 20}) {
            SCOPED_TRACE(testing::Message() << size << " in type " << type);
            const List list(type, counting(size), size + 1);
            int* block = nullptr;
            ASSERT_EQ(YkListGetArray(list, reinterpret_cast<void**>(&block)), 0);
            // The block is the list's own storage, not a copy, so it is not freed here.
            EXPECT_EQ(block, size ? list->data : nullptr);
            EXPECT_EQ(Ints(block, block + size), counting(size));
            EXPECT_EQ(list->type, type == kListFixed ? kListFixed : kListArray);
            EXPECT_EQ(list->step >= 1, type != kListFixed);
            EXPECT_EQ(list.set(size, size), 0);
            EXPECT_EQ(walk(list), counting(size + 1));
        }
    }
}

TEST(ListBlocks, AListAdoptsABlockEvenItsOwn)
{
    const List list(kListKeyed, {1, 2});
    int count = 12;
    void* block = heapBlock(counting(count));
    EXPECT_EQ(YkListCnvrtArr(sizeof(int), list, &count, &block), 0);
    EXPECT_EQ(list->step, 3);
    count = 3;
    // The list already owns this block. It must be kept while the old contents are dropped, and
    // the smaller count cuts the twelve elements down to 0, 1, 2.
    EXPECT_EQ(YkListCnvrtArr(sizeof(int), list, &count, &block), 0);
    EXPECT_EQ(list->step, 1);
    EXPECT_EQ(walk(list), counting(3));

    List made;
    ASSERT_EQ(YkArrCnvrtList(sizeof(int), 2, heapBlock({0, 1}), made.out()), 0);
    EXPECT_EQ(made.set(2, 2), 0);
    EXPECT_EQ(made->capacity, 6);
    EXPECT_EQ(walk(made), counting(3));
}

TEST(ListConcat, MovesTheElementsOrChangesNothing)
{
    forEachPairOfTypes([](int from, int to) {
        for (const auto& [first, second] : {std::pair{0, 2}, {2, 3}, {6, 20}, {20, 50}}) {
            const List target(to, counting(first), to == kListFixed ? first + second : first + 1);
            // Counts on from where the target stops: for 2 and 3 the target holds 0 1, the source
            // 2 3 4, and the joined list equals counting(5).
            const List source(from, counting(second, first));
            const bool isRefused = to == kListKeyed || (to == kListSorted && from != kListFixed);
            EXPECT_EQ(YkListConcat(target, source), isRefused);
            EXPECT_EQ(walk(target), counting(isRefused ? first : first + second));
            // A join that succeeds moves the elements out, so the source is then empty, yet it
            // must still take a new element afterwards.
            EXPECT_EQ(walk(source), counting(isRefused ? second : 0, first));
            EXPECT_EQ(source.set(0, 1), 0);
        }
    });
}

TEST(ListConcat, RefusesWhatDoesNotFit)
{
    const List fixed(kListFixed, {1, 2, 3}, 4);
    EXPECT_EQ(YkListConcat(fixed, List(kListLinked, {4, 5})), 1);
    List wide;
    YkListMk(kListArray, 8, 1, 1, nullptr, wide.out());
    EXPECT_EQ(YkListConcat(wide, fixed), 1);
    EXPECT_EQ(YkListCopy2(fixed, wide, 0, 0), 1);
    EXPECT_EQ(walk(fixed), (Ints{1, 2, 3}));
}

TEST(ListConcat, PointerListsHandOverTheirBlocksAndArraysTakeTheLevelTheyNeed)
{
    const List target(kListPointer, {1, 2});
    const List source(kListPointer, {3, 4, 5}, 5);
    const int* const element = source.at(0);
    EXPECT_EQ(YkListConcat(target, source), 0);
    EXPECT_EQ(target.at(2), element);
    // Two places plus the source's five, of which two are unused: the spare room moves over with
    // the elements.
    EXPECT_EQ(target->capacity, 7);
    EXPECT_EQ(source->capacity, 1);

    YgPageSize = kTinyPage;
    const List array(kListArray, counting(5));
    EXPECT_EQ(YkListConcat(array, List(kListArray, counting(30))), 0);
    EXPECT_EQ(array->level, 2);
    EXPECT_EQ(array->capacity, 35);
}

} // namespace
} // namespace tesk::test
