// Random sequences of operations on a list and on a standard container.
#include "lists.h"

#include <algorithm>
#include <climits>
#include <map>
#include <random>

namespace tesk::test {
namespace {

class ListModel : public testing::Test {
protected:
    // The bound must not be 0; the result runs from 0 to bound - 1.
    int below(std::size_t bound) { return static_cast<int>(random_() % bound); }

    // A failed assertion ends this function alone, so the caller has to check for it before it
    // compares the two.
    void changeBoth(const List& list, Ints& model)
    {
        constexpr std::size_t kMostElements = 100;
        const int count = static_cast<int>(model.size());
        const int value = below(50);
        const int index = below(count + 1);
        // An empty list gets an insertion, as deleting a range needs an element to start from. At
        // 100 elements the draw is 14 to 19, none of which adds, so the fixed list with room for
        // 101 does not overflow.
        const int action = model.empty() ? 0 : model.size() >= kMostElements ? 14 + below(6) : below(20);

        if (action < 10) {
            ASSERT_EQ(list.insert(index, value), 0);
            model.insert(model.begin() + index, value);
        } else if (action < 14) {
            ASSERT_EQ(list.set(index, value), 0);
            (index == count ? model.emplace_back() : model[index]) = value;
        } else if (action < 16) {
            const int first = below(count);
            // Both ends are included, and the last is cut to the list: with 10 elements, first 8
            // and a draw of 4 delete 8 and 9.
            const int last = std::min(first + below(5), count - 1);
            ASSERT_EQ(YkListDelElem(list, first, last), 0);
            model.erase(model.begin() + first, model.begin() + last + 1);
        } else if (action < 17) {
            // Succeeds even if no element has the value, and deletes all that do.
            ASSERT_EQ(YkListDelVal(list, &value), 0);
            std::erase(model, value);
        } else if (action < 19) {
            ASSERT_EQ(YkListRvrs(list), 0);
            std::ranges::reverse(model);
        } else if (below(10) == 0 && list->type != kListLinked) {
            ASSERT_EQ(YkListDownsize(list, index), 0);
            model.resize(index);
        }
    }

    /// Dense keys, the extremes, and keys that differ only in their highest digits.
    int anyKey()
    {
        switch (below(4)) {
        case 0: return below(60) - 30;
        case 1: return below(2) ? INT_MAX - below(3) : INT_MIN + below(3);
        // The shift is done on unsigned because large digits set the sign bit: 15 gives
        // 0xF0000000, which is the key -268435456.
        case 2: return static_cast<int>(static_cast<unsigned>(below(16)) << 28);
        default: return static_cast<int>(static_cast<unsigned>(below(64)) << 26 | below(2));
        }
    }

private:
    std::mt19937 random_;
};

TEST_F(ListModel, ListsByPositionBehaveLikeAVector)
{
    const struct {
        int type, pageSize, initial;
    } cases[] = {{kListLinked, 0, 0},  {kListArray, 0, 1},   {kListArray, kTinyPage, 1},
                 {kListPointer, 0, 1}, {kListFixed, 0, 101}, {kListArray, kTinyPage, 70}};
    for (const auto& [type, pageSize, initial] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", page size " << pageSize);
        YgPageSize = pageSize;
        const List list(type, {}, initial, 3);
        Ints model;
        for (int round = 0; round < 4000; ++round) {
            ASSERT_NO_FATAL_FAILURE(changeBoth(list, model));
            ASSERT_EQ(walk(list), model);
            ASSERT_EQ(walk(list, kListBackward), Ints(model.rbegin(), model.rend()));
            if (model.empty()) continue;

            const int index = below(model.size());
            ASSERT_EQ(*list.at(index), model[index]);
            // Finds the first match, which can come before the chosen index: in 5 3 5, index 2
            // gives 0.
            ASSERT_EQ(YkListIndexOf(list, &model[index], kListForward),
                      std::ranges::find(model, model[index]) - model.begin());
        }
    }
}

TEST_F(ListModel, AKeyedListBehavesLikeAMapThatRemembersItsOrder)
{
    const List list(kListKeyed);
    std::map<int, int> model;
    Ints inserted;
    int highestKey = 0;
    for (int value = 0; value < 2000; ++value) {
        const int key = anyKey();
        const int action = below(5);
        if (action < 2) {
            ASSERT_EQ(YkListDelElem(list, key, key), model.erase(key) == 0);
            std::erase(inserted, key);
        } else {
            // Actions 3 and 4 overwrite, action 2 inserts; inserting at a key in use succeeds but
            // keeps the old value.
            const bool overwrites = action > 2;
            ASSERT_EQ(overwrites ? list.set(key, value) : list.insert(key, value), 0);
            // Has to come before the next line, where model[key] creates the key. Overwriting does
            // not move a key in the insertion order.
            if (!model.contains(key)) inserted.push_back(key);
            if (overwrites || !model.contains(key)) model[key] = value;
            // Deletions do not lower it and negative keys do not count: the list's capacity is the
            // highest key it has ever held, or 0.
            highestKey = std::max(highestKey, key);
        }

        Ints keys;
        for (const auto& [storedKey, stored] : model) {
            keys.push_back(storedKey);
            ASSERT_THAT(list.at(storedKey), testing::Pointee(stored));
        }
        ASSERT_EQ(list.at(key) != nullptr, model.contains(key));
        ASSERT_EQ(list->count, std::ssize(model));
        ASSERT_EQ(list->capacity, highestKey);
        ASSERT_EQ(indicesOf(list), inserted);
        if (value % 10 != 0) continue;
        ASSERT_EQ(indicesOf(list, kListForward), keys);
        ASSERT_EQ(indicesOf(list, kListBackward), Ints(keys.rbegin(), keys.rend()));
    }
}

} // namespace
} // namespace tesk::test
