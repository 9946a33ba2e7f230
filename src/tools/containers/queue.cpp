/*
 * Holds copies of fixed-size elements in a deque of byte strings and serves as queue and stack at
 * once. The kind of push decides the order: `YkQueuePush` adds at the back and `YkStackPush` at
 * the front, while both pops take from the front. Pushes and pops may be mixed on one object.
 */
#include "tesk/tools/queue.h"

#include "tools/memory/block.h"
#include "tools/result.h"

#include <deque>
#include <string>

using namespace tesk;

/// The bytes of one element. A string keeps a few of them inline and allocates for more.
using YsQueueBlob = std::string;

struct YsQueueItems {
    std::deque<YsQueueBlob> blobs;
};

namespace {

constexpr int kCannotMakeQueue = 2;

enum class End { Front, Back };

int push(YsQueue* queue, End end, const void* element)
{
    // Elements of size 0 carry no bytes, so null is accepted for them and the queue merely counts.
    if (!queue || (!element && queue->elementSize > 0)) return kFailure;

    // Both the string and the deque can throw when memory runs out, which must become a result
    // code here.
    return unlessOutOfMemory(kFailure, [&] {
        const auto* bytes = static_cast<const char*>(element);
        YsQueueBlob blob(bytes, bytes + queue->elementSize);
        std::deque<YsQueueBlob>& blobs = queue->items->blobs;
        end == End::Front ? blobs.push_front(std::move(blob)) : blobs.push_back(std::move(blob));
        return kOk;
    });
}

int pop(YsQueue* queue, End end, void* out, int size)
{
    if (!queue || queue->items->blobs.empty()) return kFailure;

    std::deque<YsQueueBlob>& blobs = queue->items->blobs;
    if (queue->elementSize > 0) {
        // Refused before anything is removed, so the caller can try again with a larger buffer.
        // Too large a `size` does no harm, since `copy` stops at the blob's end: 8 bytes go into a
        // buffer of 16.
        if (!out || size < queue->elementSize) return kFailure;
        (end == End::Front ? blobs.front() : blobs.back()).copy(static_cast<char*>(out), size);
    }
    end == End::Front ? blobs.pop_front() : blobs.pop_back();
    return kOk;
}

} // namespace

int YkQueueMk(int elementSize, YsQueue** out)
{
    *out = nullptr;
    Block<YsQueue> queue = elementSize < 0 ? nullptr : allocate<YsQueue>();
    if (!queue) return kCannotMakeQueue;

    return unlessOutOfMemory(kCannotMakeQueue, [&] {
        // If `new` throws, `queue` still owns the header and frees it.
        queue[0] = {elementSize, new YsQueueItems};
        *out = queue.release();
        return kOk;
    });
}

void YkQueueDel(YsQueue** queue)
{
    if (!queue || !*queue) return;
    // The items came from `new` and need `delete`, before the header that points to them is freed.
    delete (*queue)->items;
    freeAndClear(*queue);
}

int YkQueuePush(YsQueue* queue, const void* element)
{
    return push(queue, End::Back, element);
}

int YkStackPush(YsQueue* queue, const void* element)
{
    return push(queue, End::Front, element);
}

int YkQueuePop(YsQueue* queue, void* out, int size)
{
    return pop(queue, End::Front, out, size);
}

int YkStackPop(YsQueue* queue, void* out, int size)
{
    return pop(queue, End::Front, out, size);
}

// Drops the element at the far end from the pops: the newest after queue pushes, the oldest after
// stack pushes.
int YkQueueShorten(YsQueue* queue, void* out, int size)
{
    return pop(queue, End::Back, out, size);
}
