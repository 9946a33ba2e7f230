#include "tesk/tools/threads.h"

#include "support/faults.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace tesk::test {
namespace {

using testing::Each;
using testing::Field;

constexpr int kBeyondOneWait = 70; // Windows waits for at most 64 handles at once

struct Item {
    int runs = 0;
    std::thread::id thread;
    std::atomic<int>* absent = nullptr; ///< when given, the work waits until all items are being worked on
    int lingering = 0;                  ///< milliseconds that the work takes once all have started
};

template <typename Result>
Result work(void* address)
{
    auto& item = *static_cast<Item*>(address);
    if (item.absent) --*item.absent;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (item.absent && *item.absent > 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(item.lingering));
    ++item.runs;
    item.thread = std::this_thread::get_id();
    return 7;
}

template <int Count>
ImportPatch processors()
{
#if defined(_WIN32)
    return {"GetSystemInfo", +[](SYSTEM_INFO* system) { system->dwNumberOfProcessors = Count; }};
#else
    return {"get_nprocs", +[] { return Count; }};
#endif
}

/// While it lives, the library's thread or event `number` cannot be made.
class ThreadFault {
public:
    explicit ThreadFault(int number) { plan_.start(number); }
    bool hasStruck() const { return plan_.hasStruck(); }

private:
    static inline FaultPlan plan_;

#if defined(_WIN32)
    static std::uintptr_t start(void*, unsigned, unsigned (*function)(void*), void* argument, unsigned,
                                unsigned*)
    {
        return plan_.failsNow() ? 0 : _beginthreadex(nullptr, 0, function, argument, 0, nullptr);
    }
    static HANDLE createEvent(SECURITY_ATTRIBUTES*, BOOL isManual, BOOL isSet, const char*)
    {
        return plan_.failsNow() ? nullptr : CreateEventA(nullptr, isManual, isSet, nullptr);
    }
    ImportPatch threads_{"_beginthreadex", start};
    ImportPatch events_{"CreateEventA", createEvent};
#else
    static int start(pthread_t* id, const pthread_attr_t* attributes, void* (*function)(void*),
                     void* argument)
    {
        return plan_.failsNow() ? EAGAIN : pthread_create(id, attributes, function, argument);
    }
    ImportPatch threads_{"pthread_create", start};
#endif
};

TEST(ThreadRunner, RunsAllItemsAtOnceAndWaitsForThem)
{
    std::atomic<int> absent = kBeyondOneWait;
    std::vector<Item> items(kBeyondOneWait, Item{0, {}, &absent});
    items.back().lingering = 100; // so that a runner that waits for fewer returns before it is done
    EXPECT_EQ(NqRunMulTrd(work<unsigned>, items.data(), sizeof(Item), kBeyondOneWait), 0);
    EXPECT_THAT(items, Each(Field(&Item::runs, 1)));
}

TEST(ThreadRunner, WaitsForThoseStartedWhenOneCannotBe)
{
    Item items[4];
    const ThreadFault third(3);
    EXPECT_EQ(NqRunMulTrd(work<unsigned>, items, sizeof(Item), 4), 1);
    EXPECT_THAT((std::vector{items[0].runs, items[1].runs, items[2].runs, items[3].runs}),
                testing::ElementsAre(1, 1, 0, 0));
}

TEST(ThreadPool, KeepsOneWorkerForEachProcessorFromRunToRun)
{
    const ImportPatch machine = processors<kBeyondOneWait>();
    YsMulTrdPool* pool = nullptr;
    ASSERT_EQ(NqAllocMulTrdPool(&pool), 0);
    ASSERT_EQ(pool->count, kBeyondOneWait);

    std::vector<Item> items(kBeyondOneWait);
    items.back().lingering = 50; // so that a round that waits for fewer ends before it is done
    std::set<std::thread::id> workers;
    for (int round = 1; round <= 10; ++round) {
        ASSERT_EQ(NqRunMulTrdPool(work<int>, items.data(), sizeof(Item), pool), 0);
        ASSERT_THAT(items, Each(Field(&Item::runs, round)));
        for (const Item& item : items) workers.insert(item.thread);
    }
    EXPECT_EQ(workers.size(), kBeyondOneWait);

    EXPECT_EQ(NqFreeMulTrdPool(&pool), 0);
    EXPECT_EQ(pool, nullptr);
    EXPECT_THAT(items, Each(Field(&Item::runs, 10)));
}

TEST(ThreadPool, OnOneProcessorTheCallerDoesTheWork)
{
    const ImportPatch machine = processors<1>();
    YsMulTrdPool* pool = nullptr;
    ASSERT_EQ(NqAllocMulTrdPool(&pool), 0);
    EXPECT_EQ(pool->count, 0);

    Item item;
    EXPECT_EQ(NqRunMulTrdPool(work<int>, &item, sizeof item, pool), 7);
    EXPECT_EQ(item.thread, std::this_thread::get_id());
    NqFreeMulTrdPool(&pool);
}

TEST(ThreadPool, APoolThatCannotBeCompletedIsTakenDown)
{
    startTools();
    const ImportPatch machine = processors<3>();
    const auto makeAndFree = [](auto attempt) {
        YsMulTrdPool* pool = nullptr;
        int result = -1;
        const bool hasFailed = attempt([&] { result = NqAllocMulTrdPool(&pool); });
        EXPECT_EQ(result, hasFailed ? 1 : 0);
        EXPECT_EQ(pool == nullptr, hasFailed);
        NqFreeMulTrdPool(&pool);
    };
    sweep<ThreadFault>(makeAndFree);
    sweep<AllocationFault>(makeAndFree);
}

} // namespace
} // namespace tesk::test
