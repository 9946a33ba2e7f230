/*
 * Weighs an empty round of the thread pool against starting and joining threads, and a profiler's
 * begin and end against two clock reads. The work itself is nothing, so what remains is overhead.
 */
#include "comparison.h"

#include "tesk/tools/profiler.h"
#include "tesk/tools/threads.h"

#include <chrono>
#include <thread>
#include <vector>

namespace tesk::bench {
namespace {

int doNothing(void* /*item*/)
{
    return 0;
}

void runPool(benchmark::State& state)
{
    YsMulTrdPool* pool = nullptr;
    // Leaves before the loop, so no round runs without a pool.
    if (NqAllocMulTrdPool(&pool) != 0) return state.SkipWithError("no pool");
    for (auto _ : state) NqRunMulTrdPool(doNothing, nullptr, 0, pool);
    NqFreeMulTrdPool(&pool);
}

void startAndJoinThreads(benchmark::State& state)
{
    std::vector<std::thread> threads(std::thread::hardware_concurrency());
    for (auto _ : state) {
        for (std::thread& thread : threads) thread = std::thread(doNothing, nullptr);
        // All must be joined before the next round, as assigning to a thread that is still
        // joinable ends the program.
        for (std::thread& thread : threads) thread.join();
    }
}

void beginAndEnd(benchmark::State& state)
{
    // Static, so the profiler gets the same address, and whatever it holds, in every repetition.
    static unsigned id = 0;
    YkFunctionProfilerOn();
    for (auto _ : state) {
        YkFunctionProfilerBeg(&id, "empty");
        YkFunctionProfilerEnd();
    }
    // Switched off again so that later measurements run without it.
    YkFunctionProfilerOff();
}

void readClockTwice(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(std::chrono::steady_clock::now() - start);
    }
}

const Comparison kRows[] = {
    {"An empty `NqRunMulTrdPool` round", runPool, "starting and joining as many `std::thread`s",
     startAndJoinThreads, 0.5},
    {"`YkFunctionProfilerBeg` and `YkFunctionProfilerEnd`", beginAndEnd, "two reads of `steady_clock`",
     readClockTwice, 1.5},
};

} // namespace
} // namespace tesk::bench
