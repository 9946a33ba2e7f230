#include "tesk/tools/threads.h"

#include "platform/threads.h"
#include "tools/memory/block.h"

#include <atomic>

using namespace tesk;

namespace {

void* itemAt(void* base, int stride, int index)
{
    // As numbers, since a host may pass a null base to give each call its index.
    return reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(base) + std::intptr_t{stride} * index);
}

unsigned serve(void* argument)
{
    const auto [pool, index] = *static_cast<const YsMulTrdWorker*>(argument);
    for (;;) {
        platform::waitForEvent(pool->startEvents[index]);
        if (std::atomic_ref(pool->quit[index]).load() != 0) return 0;
        pool->fn(itemAt(pool->base, pool->stride, index));
        platform::setEvent(pool->doneEvents[index]);
    }
}

template <typename T>
bool allocateInto(T*& array, int count)
{
    array = allocateCleared<T>(count).release();
    return array != nullptr;
}

bool startWorker(YsMulTrdPool& pool, int index)
{
    pool.workerArgs[index] = {&pool, index};
    pool.startEvents[index] = platform::createEvent();
    pool.doneEvents[index] = platform::createEvent();
    if (!pool.startEvents[index] || !pool.doneEvents[index]) return false;
    pool.threads[index] = platform::startThread(serve, &pool.workerArgs[index]);
    return pool.threads[index] != nullptr;
}

/// After a failure the pool is fit for `NqFreeMulTrdPool`: what was not made is null.
bool startWorkers(YsMulTrdPool& pool, int count)
{
    if (!allocateInto(pool.workerArgs, count) || !allocateInto(pool.threads, count) ||
        !allocateInto(pool.startEvents, count) || !allocateInto(pool.doneEvents, count) ||
        !allocateInto(pool.quit, count))
        return false;

    pool.count = count;
    for (int index = 0; index < count; ++index)
        if (!startWorker(pool, index)) return false;
    return true;
}

void stopWorkers(YsMulTrdPool& pool)
{
    for (int index = 0; index < pool.count && pool.threads[index]; ++index) {
        ++std::atomic_ref(pool.quit[index]);
        platform::setEvent(pool.startEvents[index]);
    }
    for (int index = 0; index < pool.count; ++index) {
        if (pool.threads[index]) platform::joinThread(pool.threads[index]);
        if (pool.startEvents[index]) platform::closeEvent(pool.startEvents[index]);
        if (pool.doneEvents[index]) platform::closeEvent(pool.doneEvents[index]);
    }
}

} // namespace

int NqRunMulTrd(unsigned (*fn)(void* item), void* base, int stride, int n)
{
    const Block<YkHandle> threads = allocate<YkHandle>(n);
    if (!threads) return kFailure;

    int started = 0;
    for (; started < n; ++started) {
        threads[started] = platform::startThread(fn, itemAt(base, stride, started));
        if (!threads[started]) break;
    }
    for (int index = 0; index < started; ++index) platform::joinThread(threads[index]);
    return resultOf(started == n);
}

int NqAllocMulTrdPool(YsMulTrdPool** pool)
{
    if (!allocateInto(*pool, 1)) return kFailure;

    const int processors = platform::processorCount();
    if (processors < 2 || startWorkers(**pool, processors)) return kOk;
    NqFreeMulTrdPool(pool);
    return kFailure;
}

int NqRunMulTrdPool(int (*fn)(void* item), void* base, int stride, YsMulTrdPool* pool)
{
    if (pool->count == 0) return fn(base);

    pool->fn = fn;
    pool->base = base;
    pool->stride = stride;
    for (int index = 0; index < pool->count; ++index) platform::setEvent(pool->startEvents[index]);

    // The worker woken last is the likeliest to end last, so this order seldom sleeps more than once.
    for (int index = pool->count - 1; index >= 0; --index) platform::waitForEvent(pool->doneEvents[index]);
    return kOk;
}

int NqFreeMulTrdPool(YsMulTrdPool** pool)
{
    if (!*pool) return kOk;

    YsMulTrdPool& freed = **pool;
    stopWorkers(freed);
    freeAndClear(freed.threads);
    freeAndClear(freed.startEvents);
    freeAndClear(freed.doneEvents);
    freeAndClear(freed.quit);
    freeAndClear(freed.workerArgs);
    freeAndClear(*pool);
    return kOk;
}
