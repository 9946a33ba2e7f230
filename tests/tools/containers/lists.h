// Lists of ints for the tests.
#pragma once

#include "tesk/tools/binary_tree.h"
#include "tesk/tools/globals.h"
#include "tesk/tools/list_conversion.h"
#include "tesk/tools/list_iteration.h"
#include "tesk/tools/memory.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

namespace tesk::test {

using Ints = std::vector<int>;

inline constexpr int kAllTypes[] = {kListKeyed,   kListLinked, kListArray,
                                    kListPointer, kListSorted, kListFixed};

/// The page size of a started library, and one that gives 8 ints a page and 4 entries a directory:
/// flat up to 8 ints, level 1 up to 32, level 2 up to 128.
inline constexpr int kUsualPage = 8184;
inline constexpr int kTinyPage = 32;

inline int intAt(const void* element)
{
    return *static_cast<const int*>(element);
}

inline int ascending(const void* a, const void* b)
{
    return (intAt(a) > intAt(b)) - (intAt(a) < intAt(b));
}

/// For trees; it keeps duplicates out.
inline int smallerGoesLeft(const void* newElement, const void* treeElement)
{
    return intAt(newElement) == intAt(treeElement) ? 2 : intAt(newElement) < intAt(treeElement);
}

/// 0, 1, ..., or from `first` on.
inline Ints counting(int count, int first = 0)
{
    Ints values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

/// The values of a walk, or its indices.
inline Ints walk(const YsList* list, int direction = kListAsInserted, bool indices = false)
{
    Ints seen;
    YsListItr iterator;
    YkListItrInit2(list, direction, &iterator);
    void* element = nullptr;
    int result = 0;
    while ((result = YkListItrPtr(&iterator, &element)) == 0)
        seen.push_back(indices ? iterator.index : intAt(element));
    EXPECT_EQ(result, -1);
    return seen;
}

inline Ints indicesOf(const YsList* list, int direction = kListAsInserted)
{
    return walk(list, direction, true);
}

/// Owns a list, and passes for a `YsList*`.
class List {
public:
    List() = default;

    /// With `values` at the indices from 0, and room for them unless `initial` says otherwise.
    explicit List(int type, const Ints& values = {}, int initial = -1, int step = 2)
    {
        const int slots = initial < 0 ? static_cast<int>(values.size()) : initial;
        EXPECT_EQ(YkListMk(type, sizeof(int), slots, step, reinterpret_cast<void*>(smallerGoesLeft), &list_),
                  0);
        for (const int value : values) EXPECT_EQ(set(list_->count, value), 0);
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { YkListDel(&list_); }

    operator YsList*() const { return list_; }
    YsList* operator->() const { return list_; }
    YsList** out() { return &list_; }

    int set(int index, int value) const { return YkListSet(list_, index, &value); }
    int insert(int index, int value) const { return YkListIns(list_, index, &value); }

    /// Null when there is no such element.
    int* at(int index) const
    {
        void* element = nullptr;
        const int result = YkListGetPtr(list_, index, &element);
        EXPECT_EQ(result, element == nullptr);
        return static_cast<int*>(element);
    }

private:
    YsList* list_ = nullptr;
};

} // namespace tesk::test
