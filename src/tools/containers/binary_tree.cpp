// Ordered input makes the tree a chain as long as the input, so nothing here recurses.
#include "tesk/tools/binary_tree.h"

#include "tools/containers/nodes.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <utility>

using namespace tesk;

namespace {

constexpr int kGoRight = 0;
constexpr int kKeepOut = 2;

/// @return false when memory runs out, but not when `compare` keeps the node out.
bool YkBintreeInsNode(YsBintreeNode* record, YsListNode* node, YsBintreeCompare compare)
{
    while (record->node) {
        const int answer = compare(node->element, record->node->element);
        if (answer == kKeepOut) return true;

        YsBintreeNode*& child = answer == kGoRight ? record->right : record->left;
        if (!child && YkBintreeMk(&child) != kOk) return false;
        record = child;
    }
    record->node = node;
    return true;
}

/// Frees the records and hands their nodes to `take`, from left to right. Rotating each left child up
/// until there is none brings the leftmost record to the top without a stack.
template <typename Take>
void dismantle(YsBintreeNode* top, Take take)
{
    while (top) {
        if (YsBintreeNode* left = top->left) {
            top->left = std::exchange(left->right, top);
            top = left;
        } else {
            if (top->node) take(top->node);
            std::free(std::exchange(top, top->right));
        }
    }
}

} // namespace

int YkBintreeMk(YsBintreeNode** out)
{
    *out = allocateCleared<YsBintreeNode>().release();
    return resultOf(*out != nullptr);
}

int YkBintreeIns(YsBintreeNode* root, YsBintreeCompare compare, int elementSize, const void* element,
                 YsListNode** out)
{
    // An empty tree takes its first node without a comparison.
    if (!root || (!compare && root->node) || !element || !out) return kFailure;
    OwnedNode node = makeNode(elementSize, element);
    if (!node || !YkBintreeInsNode(root, node.get(), compare)) return kFailure;
    *out = node.release();
    return kOk;
}

int YkBintreeDel(YsBintreeNode** root)
{
    if (root) dismantle(std::exchange(*root, nullptr), freeNode);
    return kOk;
}

int YkBintreeDel2(YsBintreeNode** root)
{
    if (root) dismantle(std::exchange(*root, nullptr), [](YsListNode*) {});
    return kOk;
}

int YkBintreeToList(int elementSize, YsBintreeNode* root, YsList** out)
{
    if (YkListMk(kListLinked, elementSize, 0, 1, nullptr, out) != kOk) return kFailure;

    YsList& list = **out;
    dismantle(root, [&](YsListNode* node) {
        list.data = Ring::append(firstNode(list), node);
        ++list.count;
    });
    return kOk;
}
