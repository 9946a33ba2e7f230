// Changing the type of a list, and exchanging its storage for a plain block.
#include "tesk/tools/list_conversion.h"

#include "tools/containers/elements.h"
#include "tools/containers/lists.h"
#include "tools/containers/nodes.h"
#include "tools/containers/storage.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <utility>

using namespace tesk;

namespace {

constexpr int kStepAfterKeyed = 5;
constexpr int kStepOverBlock = 4;

/// A list that adopts a block grows by this share of it.
constexpr int kAdoptedStepDivisor = 4;

/// The elements keep their blocks, and so their addresses.
bool turnNodesIntoPointers(YsList& list)
{
    void** pointers = nullptr;
    if (list.count > 0) {
        if (!resize(pointers, list.count)) return false;
        Ring::forEach(firstNode(list), [next = pointers](YsListNode* node) mutable {
            *next++ = node->element;
            std::free(node);
        });
    }
    list.type = kListPointer;
    list.data = pointers;
    list.capacity = list.count;
    return true;
}

bool isBlockOfElements(const void* block, int count)
{
    return count == 0 || (count > 0 && block);
}

/// The header of a flat array list that owns `block` and fills it.
YsList headerOver(void* block, int elementSize, int count, int step)
{
    YsList header = emptyHeader(kListArray, elementSize);
    header.count = header.capacity = count;
    header.step = std::max(step, 1);
    header.data = block;
    return header;
}

bool adopt(YsList& list, int elementSize, int count, void* block)
{
    if (!isBlockOfElements(block, count)) return false;
    if (!YkListIsArray(&list) || list.data != block) YkListDelList(&list);
    list = headerOver(block, elementSize, count, count / kAdoptedStepDivisor);
    return true;
}

/// A new block with the elements of `list`, which has some; null for a failure.
void* gather(const YsList& list)
{
    Block<std::byte> block = allocate<std::byte>(byteSize(list.count, list.elementSize));
    const auto store = [&, next = block.get()](int /*index*/, const void* element) mutable {
        copyElement(std::exchange(next, next + list.elementSize), element, list.elementSize);
        return true;
    };
    return block && forEachElement(list, kListAsInserted, store) ? block.release() : nullptr;
}

bool extract(YsList& list, int& count, void*& block)
{
    block = nullptr;
    count = 0;
    if (list.count > 0) {
        block = isFlatArray(list) ? std::exchange(list.data, nullptr) : gather(list);
        if (!block) return false;
        count = list.count;
    }
    YkListDelList(&list);
    return true;
}

bool flatten(YsList& list)
{
    int count = 0;
    void* block = nullptr;
    if (!extract(list, count, block)) return false;
    list = headerOver(block, list.elementSize, count, list.step);
    return true;
}

} // namespace

int YkListCnvrt(int type, YsList* list, YsList** out)
{
    *out = nullptr;
    if (!list || list->type == type) return kOk;
    if (list->type == kListLinked && type == kListPointer) return resultOf(turnNodesIntoPointers(*list));

    const int step = list->type == kListKeyed ? kStepAfterKeyed : list->step;
    OwnedList copy = makeList(type, list->elementSize, list->count, step, list->user);
    if (!copy || !appendAll(*copy, *list, kListAsInserted)) return kFailure;
    *out = copy.release();
    return kOk;
}

int YkListConvert(int type, YsList* list)
{
    YsList* other = nullptr;
    const int result = YkListCnvrt(type, list, &other);
    if (other) std::swap(*list, *other);
    YkListDel(&other);
    return result;
}

int YkKeyListCnvrt(const YsList* keyed, YsList* target)
{
    if (!keyed || keyed->type != kListKeyed || keyed == target || YkListReset(target) != kOk) return kFailure;
    return HashConvertList(keyed, target);
}

int HashConvertList(const YsList* keyed, YsList* target)
{
    if (!keyed || keyed->count < 1) return kOk;
    if (!target || keyed == target || keyed->elementSize != target->elementSize) return kFailure;
    return resultOf(appendAll(*target, *keyed, kListAsInserted));
}

int YkArrCnvrtList(int elementSize, int count, void* array, YsList** out)
{
    *out = elementSize > 0 && isBlockOfElements(array, count) ? allocate<YsList>().release() : nullptr;
    if (*out) **out = headerOver(array, elementSize, count, kStepOverBlock);
    return resultOf(*out != nullptr);
}

int YkListCnvrtArr(int elementSize, YsList* list, int* count, void** array)
{
    if (!list) return kFailure;
    return resultOf(elementSize > 0 ? adopt(*list, elementSize, *count, *array)
                                    : extract(*list, *count, *array));
}

int YkListGetArray(YsList* list, void** array)
{
    *array = nullptr;
    if (!list) return kOk;
    if (!YkListIsArray(list) && !flatten(*list)) return kFailure;
    if (list->count > 0) *array = list->data;
    return kOk;
}
