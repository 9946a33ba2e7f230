#include "lists.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace tesk::test {
namespace {

YsBintreeNode* emptyTree()
{
    YsBintreeNode* root = nullptr;
    EXPECT_EQ(YkBintreeMk(&root), 0);
    return root;
}

/// A chain of `count` records that leans to one side, built by hand since inserting takes quadratic time.
YsBintreeNode* chain(int count, YsBintreeNode* YsBintreeNode::*side)
{
    YsBintreeNode* root = nullptr;
    for (int value = 0; value < count; ++value) {
        YsBintreeNode* const below = std::exchange(root, emptyTree());
        root->*side = below;
        YkListNodeNew(sizeof value, &value, &root->node);
    }
    return root;
}

TEST(BinaryTree, BecomesAListInSortedOrderWithoutWhatWasKeptOut)
{
    YsBintreeNode* root = emptyTree();
    std::set<int> model;
    for (int round = 0; round < 300; ++round) {
        const int value = round * round % 211;
        YsListNode* node = nullptr;
        ASSERT_EQ(YkBintreeIns(root, smallerGoesLeft, sizeof value, &value, &node), 0);
        EXPECT_EQ(intAt(node->element), value);
        if (model.insert(value).second) continue;
        std::free(node->element);
        std::free(node);
    }
    List list;
    ASSERT_EQ(YkBintreeToList(sizeof(int), root, list.out()), 0);
    EXPECT_EQ(walk(list), Ints(model.begin(), model.end()));
    EXPECT_EQ(walk(list, kListBackward), Ints(model.rbegin(), model.rend()));
}

TEST(BinaryTree, CanBeFreedFromUnderItsNodes)
{
    YsBintreeNode* root = emptyTree();
    YsListNode* node = nullptr;
    const int value = 7;
    ASSERT_EQ(YkBintreeIns(root, smallerGoesLeft, sizeof value, &value, &node), 0);
    EXPECT_EQ(YkBintreeDel2(&root), 0);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(intAt(node->element), value);
    std::free(node->element);
    std::free(node);
}

TEST(BinaryTree, NeedsAnElementAndACompareFunctionOnlyOnceItHoldsOne)
{
    YsBintreeNode* root = emptyTree();
    YsListNode* node = nullptr;
    const int value = 1;
    EXPECT_EQ(YkBintreeIns(root, smallerGoesLeft, sizeof value, nullptr, &node), 1);

    List list;
    EXPECT_EQ(YkBintreeToList(0, root, list.out()), 1);
    EXPECT_EQ(YkBintreeIns(root, nullptr, sizeof value, &value, &node), 0);
    EXPECT_EQ(root->node, node);
    EXPECT_EQ(YkBintreeIns(root, nullptr, sizeof value, &value, &node), 1);
    EXPECT_EQ(node, root->node);
    ASSERT_EQ(YkBintreeToList(sizeof value, root, list.out()), 0);
    EXPECT_EQ(walk(list), Ints{1});
}

TEST(BinaryTree, AChainDeeperThanAnyStackIsNoProblem)
{
    constexpr int kDepth = 300'000;
    for (const auto side : {&YsBintreeNode::left, &YsBintreeNode::right}) {
        YsBintreeNode* root = chain(kDepth, side);
        YsListNode* node = nullptr;
        const YsBintreeCompare left = [](const void*, const void*) { return -1; };
        const YsBintreeCompare right = [](const void*, const void*) { return 0; };
        EXPECT_EQ(YkBintreeIns(root, side == &YsBintreeNode::left ? left : right, 4, &kDepth, &node), 0);
        List list;
        ASSERT_EQ(YkBintreeToList(sizeof(int), root, list.out()), 0);
        EXPECT_EQ(*list.at(side == &YsBintreeNode::left ? 0 : kDepth), kDepth);

        root = chain(kDepth, side);
        EXPECT_EQ(YkBintreeDel(&root), 0);
        EXPECT_EQ(root, nullptr);
    }
}

TEST(SortedList, CountsWhatItsTreeKeptOutAndFreesItToo)
{
    EXPECT_EQ(walk(List(kListSorted, {3, 1, 3, 2, 1})), (Ints{3, 1, 3, 2, 1}));
}

TEST(SortedList, WithoutACompareFunctionTakesOnlyItsFirstElement)
{
    List list;
    ASSERT_EQ(YkListMk(kListSorted, sizeof(int), 0, 0, nullptr, list.out()), 0);
    const int values[] = {4, 5};
    EXPECT_EQ(YkListSet(list, 0, &values[0]), 0);
    EXPECT_EQ(YkListSet(list, 1, &values[1]), 1);
    EXPECT_EQ(walk(list), Ints{4});
}

TEST(SortedList, CanBeDeletedAfterItsTreeWasTakenAway)
{
    List inOrder;
    {
        const List sorted(kListSorted, {3, 1, 2});
        auto* tree = static_cast<YsBintreeNode*>(std::exchange(sorted->data, nullptr));
        ASSERT_EQ(YkBintreeToList(sizeof(int), tree, inOrder.out()), 0);
    }
    EXPECT_EQ(walk(inOrder), (Ints{1, 2, 3}));
}

} // namespace
} // namespace tesk::test
