/*
 * Checks how array lists divide their storage into pages once it outgrows YgPageSize, and that
 * elements stay reachable through the directories. Each test sets that global before it builds a
 * list, because the layout follows from it. Values go in through List and come back through at and
 * walk, while level and capacity are read straight from the header.
 */
#include "lists.h"

namespace tesk::test {
namespace {

TEST(Pages, TheLevelFollowsTheSize)
{
    // A page of 8184 bytes holds 1023 elements of 8 bytes, so 1023 stay flat and 1024 need a
    // directory. At level 2, perPage2 counts the elements of a page, 8184 / 4 = 2046. A list stays
    // flat where no layout fits: an element larger than a page, 129 ints where tiny pages reach 4
    // * 4 * 8 = 128, or a page size of 0.
    const struct {
        int pageSize, elementSize, capacity, level, perPage, perPage2;
    } cases[] = {
        {kUsualPage, 8, 1023, 0, 0, 0},
        {kUsualPage, 8, 1024, 1, 1023, 0},
        {kUsualPage, 8, 1023 * 1023, 1, 1023, 0},
        {kUsualPage, 4, 2046 * 1023 + 1, 2, 1023, 2046},
        {kUsualPage, kUsualPage, 2, 1, 1, 0},
        {kUsualPage, kUsualPage + 1, 2, 0, 0, 0},
        {kTinyPage, 4, 129, 0, 0, 0},
        {0, 8, 5000, 0, 0, 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.capacity);
        YgPageSize = expected.pageSize;
        List list;
        ASSERT_EQ(YkListMk(kListArray, expected.elementSize, expected.capacity, 1, nullptr, list.out()), 0);
        EXPECT_EQ(list->level, expected.level);
        EXPECT_EQ(list->directoryEntries, expected.level ? 1023 : 0);
        EXPECT_EQ(list->perPage, expected.perPage);
        EXPECT_EQ(list->perPage2, expected.perPage2);
        EXPECT_NE(list.at(expected.capacity - 1), nullptr);
    }
}

TEST(Pages, GrowthMovesNoElementAndEndsWithTheSecondLevel)
{
    YgPageSize = kTinyPage;
    const List list(kListArray, counting(9), 1, 1);
    EXPECT_EQ(list->level, 1);
    const int* const first = list.at(0);
    void* element = nullptr;
    // Index 16 would lie in a third page, which nine elements do not need, and 32 is past the four
    // pages of a level 1 directory.
    for (const int index : {16, 32, -1}) EXPECT_EQ(YkListArrayPtr(list, index, &element), 1);

    for (int value = 9; value < 128; ++value) ASSERT_EQ(list.set(value, value), 0);
    EXPECT_EQ(list.set(128, 0), 1);
    EXPECT_EQ(list->capacity, 128);
    EXPECT_EQ(list->level, 2);
    EXPECT_EQ(list.at(0), first);
    EXPECT_EQ(walk(list), counting(128));
    // Index 75 splits into subdirectory 2 (64), page 1 (8) and slot 3.
    EXPECT_EQ(static_cast<int***>(list->data)[2][1][3], 2 * 32 + 1 * 8 + 3);
}

TEST(Pages, AFlatListTurnsToPagesOnlyForTheFirstLevel)
{
    YgPageSize = kTinyPage;
    // Five ints plus 3 still fit one page of 8, and plus 4 they need level 1. Plus 28 makes 33,
    // which would take level 2, so the list stays flat, as it does under YkResizeArr.
    const struct {
        int (*grow)(YsList*, int);
        int slots, level;
    } cases[] = {
        {YkListResizeArr, 3, 0}, {YkListResizeArr, 4, 1}, {YkListResizeArr, 28, 0}, {YkResizeArr, 4, 0}};
    for (const auto& [grow, slots, level] : cases) {
        const List list(kListArray, counting(5));
        EXPECT_EQ(grow(list, slots), 0);
        EXPECT_EQ(list->level, level);
        EXPECT_EQ(list->capacity, 5 + slots);
        EXPECT_EQ(walk(list), counting(5));
    }

    List flat;
    ASSERT_EQ(YkMkArr(kListArray, 4, 20, 1, nullptr, flat.out()), 0);
    EXPECT_EQ(YkListIsArray(flat), 1);
}

TEST(Pages, ElementsAreFoundWhateverTheLibrarysOwnFieldHolds)
{
    YgPageSize = kTinyPage;
    for (const int count : {30, 100}) {
        const List list(kListArray, counting(count));
        ASSERT_EQ(list->level, count < 32 ? 1 : 2);
        for (const std::uint32_t reserved : {0U, 1U, 0x9E37'79B9U, ~0U}) {
            list->reserved = reserved;
            EXPECT_EQ(walk(list), counting(count));
            EXPECT_EQ(list.at(count), nullptr);
        }
    }
}

TEST(Pages, DownsizingFreesWholePagesOrSubdirectories)
{
    YgPageSize = kTinyPage;
    // At level 1 the capacity falls to whole pages of 8: 17 elements keep three, hence 24. At
    // level 2 it falls to whole subdirectories of 32, so 97 elements need all four and the
    // capacity stays 100.
    const struct {
        int from, to, level, capacity;
    } cases[] = {{30, 17, 1, 24},  {30, 8, 1, 8},     {30, 7, 0, 8},   {30, 29, 1, 32},
                 {100, 33, 2, 64}, {100, 97, 2, 100}, {100, 1, 2, 32}, {100, 0, 0, 0}};
    for (const auto& [from, to, level, capacity] : cases) {
        SCOPED_TRACE(to);
        const List list(kListArray, counting(from));
        EXPECT_EQ(YkListDownsize(list, to), 0);
        EXPECT_EQ(list->level, level);
        EXPECT_EQ(list->capacity, capacity);
        for (int value = to; value < 110; ++value) list.set(value, value);
        EXPECT_EQ(walk(list), counting(110));
    }
}

} // namespace
} // namespace tesk::test
