/*
 * Times appending to an array list, filling and reading a keyed list, and walking a keyed list in
 * order. The first two have `std::deque` and `std::map` as peers; the walk is its own peer, with
 * keys a thousandth as far apart, so its ratio shows whether wide key ranges cost more. Building
 * `kRows` at namespace scope enrols the measurements, which run later from the benchmark library.
 */
#include "comparison.h"

#include "tesk/tools_api.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace tesk::bench {
namespace {

constexpr int kCount = 1'000'000;
constexpr int kWalkedKeys = 1000;

/// What `YgPageSize` is once Tools has been started.
constexpr int kPageSize = 8184;

// The engine keeps its default seed, so both sides get the same keys. About half come out
// negative, and among 1e6 draws from 2^32 values some hundred repeat, which merely overwrites an
// equal value.
std::vector<int> randomKeys(int count)
{
    std::vector<int> keys(count);
    std::ranges::generate(keys, [random = std::mt19937()]() mutable { return static_cast<int>(random()); });
    return keys;
}

YsList* makeListOfInts(int type, int step = 1)
{
    YsList* list = nullptr;
    YkListMk(type, sizeof(int), step, step, nullptr, &list);
    return list;
}

void appendToList(benchmark::State& state)
{
    YgPageSize = kPageSize;
    for (auto _ : state) {
        YsList* list = makeListOfInts(kListArray, 64);
        // Index `count` is one past the last element, so each set appends.
        for (int value = 0; value < kCount; ++value) YkListSet(list, list->count, &value);
        YkListDel(&list);
    }
}

// Kept out of line so that the deque also pays for a call per element.
[[gnu::noinline]] void pushBack(std::deque<int>& values, const int& value)
{
    values.push_back(value);
}

void appendToDeque(benchmark::State& state)
{
    for (auto _ : state) {
        std::deque<int> values;
        for (int value = 0; value < kCount; ++value) pushBack(values, value);
    }
}

void fillAndReadList(benchmark::State& state)
{
    const std::vector<int> keys = randomKeys(kCount);
    for (auto _ : state) {
        YsList* list = makeListOfInts(kListKeyed);
        for (const int key : keys) YkListSet(list, key, &key);
        for (const int key : keys) {
            int value = 0;
            YkListGet(list, key, &value);
        }
        state.PauseTiming();
        YkListDel(&list);
        state.ResumeTiming();
    }
}

void fillAndReadMap(benchmark::State& state)
{
    const std::vector<int> keys = randomKeys(kCount);
    for (auto _ : state) {
        std::map<int, int> map;
        for (const int key : keys) map[key] = key;
        for (const int key : keys) {
            int value = map.find(key)->second;
            benchmark::DoNotOptimize(value);
        }
        // Emptied while the clock stands, so that the map's destructor has no nodes left to free
        // once timing resumes.
        state.PauseTiming();
        map.clear();
        state.ResumeTiming();
    }
}

/// Walks by key over keys that lie `spacing` apart, around 0.
Measurement walkKeys(int spacing)
{
    return [=](benchmark::State& state) {
        YsList* list = makeListOfInts(kListKeyed);
        // Values run from -500 to 499. At a spacing of 4'294'967 the keys reach from
        // -2'147'483'500 to 2'143'188'533, which still fits an `int`.
        for (int value = -kWalkedKeys / 2; value < kWalkedKeys / 2; ++value)
            YkListSet(list, value * spacing, &value);

        for (auto _ : state) {
            YsListItr iterator;
            YkListItrInit2(list, kListForward, &iterator);
            for (int value = 0; YkListItr(&iterator, &value) == 0;) benchmark::DoNotOptimize(value);
        }
        YkListDel(&list);
    };
}

const Comparison kRows[] = {
    {"Append 1e6 ints to an array list, step 64", appendToList, "`std::deque::push_back`, not inlined",
     appendToDeque, 1.5},
    {"Insert and look up 1e6 random keys", fillAndReadList, "`std::map`", fillAndReadMap, 0.6},
    {"Walk by key over 1,000 keys across all 32 bits", walkKeys(4'294'967), "across a thousandth of that",
     walkKeys(4'295), 1.5},
};

} // namespace
} // namespace tesk::bench
