// One handle that serves as a queue and as a stack, of elements of one size that are copied by value.
// Elements leave at the front; a queue adds them at the back and a stack at the front.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

struct YsQueueItems;

struct YsQueue {
    std::int32_t elementSize;
    YsQueueItems* items;
};
static_assert(offsetof(YsQueue, items) == 8 && sizeof(YsQueue) == 16);

/// Makes an empty queue; its elements may have no bytes.
/// @return 0; 2 with `*out` null when memory runs out or the size is negative.
TESK_API int YkQueueMk(int elementSize, YsQueue** out);

/// Frees `*queue`, which may be null, with its elements, and clears the pointer.
TESK_API void YkQueueDel(YsQueue** queue);

/// Add a copy of `element` at the back and at the front. @return 0; 1 with the queue unchanged.
TESK_API int YkQueuePush(YsQueue* queue, const void* element);
TESK_API int YkStackPush(YsQueue* queue, const void* element);

/// Both move the front element to `out`, a buffer of `size` bytes.
/// @return 0; 1 when there is none or it does not fit, and then nothing changes.
TESK_API int YkQueuePop(YsQueue* queue, void* out, int size);
TESK_API int YkStackPop(YsQueue* queue, void* out, int size);

/// `YkQueuePop` for the back element.
TESK_API int YkQueueShorten(YsQueue* queue, void* out, int size);
