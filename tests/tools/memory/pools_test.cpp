/*
 * Checks the heap storage manager both through its calls and through the raw bytes around its
 * blocks. The fixture starts the tools and then the manager, so a test begins with the persistent
 * area, number 1, and adds pools with areas of their own. Blocks carry an integer tag before and
 * after the payload. The helpers read those tags and compare them with YgAreas, which all tests
 * share as global state. Blocks and pools left over by a test go when TearDown stops the manager.
 * The cap test stands outside the fixture because its variable must be set before the start.
 */
#include "tesk/tools/pools.h"

#include "support/environment.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <random>

namespace tesk::test {
namespace {

using testing::ElementsAre;

class Pools : public testing::Test {
protected:
    void SetUp() override
    {
        startTools();
        ASSERT_EQ(YkInitHeapStMgr(), 1);
    }
    void TearDown() override { YkExitHeapStMgr(); }

    static YsHpMemPool* makePool(int kilobytes = 8)
    {
        YsHpMemPool* pool = nullptr;
        EXPECT_EQ(YkCreHpMemPool(kilobytes, "faces", 7, nullptr, &pool), 0);
        return pool;
    }

    // Asks for one element of the given size. A null pool stands for the persistent area.
    static char* take(YsHpMemPool* pool, unsigned size)
    {
        return static_cast<char*>(YkAlocHpMemPool(pool, 1, size));
    }
};

// Copies the bytes instead of casting, so neither alignment nor aliasing matters. Negative offsets
// reach the tags in front of the block.
int tagAt(const void* block, int offset)
{
    int tag = 0;
    std::memcpy(&tag, static_cast<const char*>(block) + offset, sizeof tag);
    return tag;
}

// Rounds up to a multiple of 8 with a floor of 16, which leaves room for the two links that a free
// block keeps in its payload. A request of 100 gives 104, and one of 8 gives 16.
int payloadFor(int request)
{
    return std::max((request + 7) / 8 * 8, 16);
}

/// Every free block lies in its bin, has matching tags and a true back link, and has no free neighbour.
void expectSoundFreeLists(const YsHsmArea& area)
{
    for (int bin = 0; bin < 34; ++bin) {
        // The walk holds the address of the pointer that leads to a block, not the block itself.
        // The back link, the second word of a free block, must equal that address, be it a bin
        // head or the first word of the block before.
        for (void* const* link = &area.bins[bin].head; *link; link = static_cast<void* const*>(*link)) {
            const int size = tagAt(*link, -4);
            // Sizes from 264 up share the last bin, number 33. Smaller ones have a bin for each
            // multiple of 8.
            ASSERT_EQ(std::min(size / 8, 33), bin);
            ASSERT_EQ(tagAt(*link, size), size);
            ASSERT_EQ(static_cast<void* const*>(*link)[1], link);
            // The word at -8 ends the block before and the one at size + 4 starts the block after.
            // Live blocks and chunk ends have negative tags there, and a positive one would mean
            // two free neighbours that were not merged.
            ASSERT_TRUE(tagAt(*link, -8) < 0 && tagAt(*link, size + 4) < 0);
        }
    }
}

// Compares the manager with a simple model: a copy of what each live block should hold, and its
// area. The fixed seed makes a failure repeatable.
TEST_F(Pools, RandomUseKeepsContentsTagsAndStatistics)
{
    struct Live {
        char* bytes;
        std::string expected;
        int area;
    };
    std::mt19937 random(1);
    std::vector<YsHpMemPool*> pools{nullptr};
    std::vector<Live> live;
    // Checks a block against its record, then frees it. The second delete must do no harm, and the
    // address must then belong to no area. An ASSERT leaves just this lambda, which is why the
    // loops around it ask HasFailure.
    const auto release = [&](std::size_t index) {
        const Live& block = live[index];
        const int size = static_cast<int>(block.expected.size());
        ASSERT_EQ(std::string_view(block.bytes, size), block.expected);
        ASSERT_EQ(tagAt(block.bytes, -4), -size);
        ASSERT_EQ(tagAt(block.bytes, payloadFor(size)), -456789 - block.area);
        ASSERT_EQ(AskHeapSMemArea(block.bytes), block.area);
        YkDeleteMemObj(block.bytes);
        YkDeleteMemObj(block.bytes);
        ASSERT_EQ(AskHeapSMemArea(block.bytes), -1);
        std::swap(live[index], live.back());
        live.pop_back();
    };

    for (int round = 0; round < 40'000 && !HasFailure(); ++round) {
        if (round % 500 == 0) pools.push_back(makePool()); // both tables grow under live blocks
        // Releasing in 47 of 100 rounds lets the number of live blocks creep up while holes keep
        // opening among them.
        if (!live.empty() && random() % 100 < 47) {
            release(random() % live.size());
            continue;
        }
        YsHpMemPool* pool = pools[random() % pools.size()];
        // About one request in twenty may be as large as 20'000 bytes, more than the 8 KB step of
        // a pool.
        const auto size = static_cast<int>(1 + random() % (random() % 20 ? 300 : 20'000));
        char* bytes = take(pool, size);
        ASSERT_TRUE(bytes && YkMemIsZero(bytes, size));
        live.push_back({bytes, std::string(size, static_cast<char>(round)), pool ? pool->area : 1});
        live.back().expected.copy(bytes, size);
    }
    // The value -2 both starts the walk over the areas and marks its end.
    for (int area = -2; (area = FindNextHSMArea(area)) != -2;) expectSoundFreeLists(YgAreas[area]);

    while (!live.empty() && !HasFailure()) release(0);
    const YsHsmArea& persistent = YgAreas[1];
    EXPECT_EQ(persistent.allocs, persistent.frees);
    EXPECT_EQ(persistent.inUse + persistent.blockBytes, 0u);
    EXPECT_GT(persistent.peakInUse, 0u);
    EXPECT_EQ(persistent.bins[33].head, nullptr) << "an empty chunk goes back";
}

// The megabyte is 1'048'576 bytes and starts 8 bytes before the block with a sentinel. The request
// of 100 takes 104 bytes and two tags of 4, so the rest starts at 112. Its own size is 1'048'448,
// its closing tag lies at 1'048'560, and the end sentinel follows at 1'048'564.
TEST_F(Pools, TheFirstPersistentBlockSplitsAMegabyte)
{
    const char* block = take(nullptr, 100);
    EXPECT_EQ(tagAt(block, -8), -345678);
    EXPECT_EQ(YgAreas[1].bins[33].head, block + 112);
    EXPECT_EQ(tagAt(block, 108), 1'048'448);
    EXPECT_EQ(tagAt(block, 1'048'564), -345678);
    EXPECT_EQ(YgAreas[1].blockBytes, 112u);
}

TEST_F(Pools, ARequestTakesAnExactFitOrElseTheFirstBlockThatCanBeSplit)
{
    // Free blocks of these sizes, kept apart by live ones. The large ones lie in their list as 400, 600, 408.
    std::map<int, char*> holes;
    for (const int size : {408, 600, 400, 40, 56, 64}) {
        holes[size] = take(nullptr, size);
        // A live block after each hole keeps the holes from merging when they are freed.
        take(nullptr, 8);
    }
    for (const int size : {408, 400, 600, 40, 56, 64}) YkDeleteMemObj(holes[size]);

    EXPECT_EQ(take(nullptr, 408), holes[408]);
    EXPECT_EQ(take(nullptr, 40), holes[40]);
    // Splitting 56 for 40 leaves 16 bytes, and 8 of them go to tags. The remaining 8 are below the
    // minimum of 16, while 64 leaves exactly 16.
    EXPECT_EQ(take(nullptr, 40), holes[64]) << "the rest of 56 would be too small for a block";
    // The same rule passes over 400, which would leave 8, and takes 600. The next request, 376,
    // leaves 16 of 400 and so fits there.
    EXPECT_EQ(take(nullptr, 384), holes[600]);
    EXPECT_EQ(take(nullptr, 376), holes[400]);
}

// A live block's header is its negated size, so a request of 345678 bears the sentinel's value.
// Once the first block is free it seems to lie between two sentinels, and a manager that trusts
// the value alone would give back a chunk still in use.
TEST_F(Pools, ABlockWhoseHeaderLooksLikeTheSentinelKeepsItsChunk)
{
    char* first = take(nullptr, 8);
    char* lookalike = take(nullptr, 345678);
    YkDeleteMemObj(first);
    EXPECT_EQ(AskHeapSMemArea(lookalike), 1);
}

// A step of -757 comes out as 8 KB. The name is built in a persistent block of 9 bytes that is
// released before the creation returns.
TEST_F(Pools, APoolDescribesItselfAndDoublesItsStepAsItGrows)
{
    YsHpMemPool* pool = makePool(-757);
    EXPECT_THAT(*pool, testing::FieldsAre(2, testing::StrEq("faces"), 8, 7, testing::StrEq("")));
    const YsHsmArea& persistent = YgAreas[1];
    EXPECT_THAT((std::array{persistent.allocs, persistent.frees, persistent.peakInUse}),
                ElementsAre(1, 1, sizeof "YK:faces"));

    // A request of 8140 fills a chunk of 8192 so far that no second one fits, so these are 16
    // chunks. The seventeenth doubles the step, while the initial step stays.
    for (int chunks = 1; chunks < 17; ++chunks) take(pool, 8140);
    EXPECT_EQ(YgAreas[2].currentStep, 8192);
    take(pool, 8140);
    EXPECT_EQ(YgAreas[2].currentStep, 16384);
    EXPECT_EQ(YgAreas[2].initialStep, 8192);
}

TEST_F(Pools, AFreedPoolIsRecognisedWithoutBeingRead)
{
    YsHpMemPool* kept = makePool();
    YsHpMemPool* freed = makePool();
    char* block = take(freed, 40);
    ASSERT_EQ(YkSetHpMemPool(freed), 0);
    ASSERT_EQ(YkFreeHpMemPool(freed), 0);
    EXPECT_EQ(YkPoolGetCrnt(), nullptr);

    ASSERT_EQ(YkSetHpMemPool(kept), 0);
    // The stale pointer is refused and the current pool stays as it was.
    EXPECT_EQ(YkSetHpMemPool(freed), 1);
    EXPECT_EQ(YkPoolGetCrnt(), kept);
    // An unknown address gives -1, but null gives -2.
    EXPECT_EQ(AskHeapSMemArea(block), -1);
    EXPECT_EQ(AskHeapSMemArea(nullptr), -2);
    YkDeleteMemObj(block);
    EXPECT_EQ(YkFreeHpMemPool(freed), 0);
    EXPECT_EQ(FindNextHSMArea(kept->area), -2);
}

TEST_F(Pools, ANeighbourComesFromTheSameArea)
{
    for (const char* block : {take(makePool(), 8), take(nullptr, 8), static_cast<char*>(nullptr)}) {
        void* neighbour = nullptr;
        ASSERT_EQ(YkAlocSameMPool(block, 3, 8, &neighbour), 0);
        EXPECT_EQ(AskHeapSMemArea(neighbour), block ? AskHeapSMemArea(block) : 1);
    }
}

// The product 65536 * 65537 is 4'295'032'832, which wraps to 65536 in 32 bits. Without a check the
// caller would get a block far smaller than it asked for.
TEST_F(Pools, EmptyAndOversizedRequestsFailAtEachLevel)
{
    YsHpMemPool* pool = makePool();
    EXPECT_EQ(YkAlocHpMemPool(pool, 65536, 65537), nullptr);
    EXPECT_EQ(YkAlocHpMemPool(nullptr, 0, 8), nullptr);
    int failures = 0;
    YkErrStatus(&failures, nullptr, nullptr);
    EXPECT_EQ(failures, 2 + 3);
    EXPECT_THAT(takeAlerts(), testing::Each(84));

    // 65536 blocks of 65537 bytes are 64 KB more than 32 bits can count, at each way in.
    void* const inPool = take(pool, 8);
    for (const void* neighbour : {static_cast<void*>(nullptr), inPool}) {
        // Starts out non-null to show that a failure clears the result.
        void* block = inPool;
        EXPECT_EQ(YkAlocSameMPool(neighbour, 65536, 65537, &block), 1);
        EXPECT_EQ(block, nullptr);
    }
    void* block = inPool;
    EXPECT_EQ(YkAlocPersHpMem(65536, 65537, &block), 1);
    EXPECT_EQ(block, nullptr);
    EXPECT_THAT(takeAlerts(), testing::Each(84));

    EXPECT_EQ(YkAlocHpMemPool(pool, 1, INT32_MAX - 16), nullptr);
    EXPECT_EQ(YkCreHpMemPool(INT32_MAX, "", 0, "", &pool), 1);
    EXPECT_EQ(pool, nullptr);
}

TEST_F(Pools, AFailedCreationLeavesNoArea)
{
    const std::string description(20'000, 'x');
    // Each attempt restarts the manager, so a pool that succeeds always gets area 2 and a failed
    // one must leave nothing after area 1.
    sweep<AllocationFault>([&](auto attempt) {
        YkExitHeapStMgr();
        YkInitHeapStMgr();
        YsHpMemPool* pool = nullptr;
        int result = 0;
        const bool failed = attempt([&] { result = YkCreHpMemPool(8, "a", 1, description.c_str(), &pool); });
        EXPECT_EQ(result, failed);
        EXPECT_EQ(pool == nullptr, failed);
        EXPECT_EQ(FindNextHSMArea(1), failed ? -2 : 2);
        EXPECT_EQ(YgAreas[1].inUse, 0u);
    });
}

TEST_F(Pools, TheManagerStartsOnceAndSurvivesAResetOfTheToolsGlobals)
{
    YsHpMemPool* pool = makePool();
    EXPECT_EQ(YkInitHeapStMgr(), 0);
    YkToolsGlobal(0, nullptr);
    EXPECT_EQ(AskHeapSMemArea(take(pool, 8)), pool->area);
    EXPECT_THAT((std::array{MachMaxAlignment, YgTransientTrailerSize, AskHeapStMgrStatus()}),
                ElementsAre(8, 16, 1));

    YkExitHeapStMgr();
    EXPECT_EQ(AskHeapStMgrStatus(), 0);
    EXPECT_EQ(YgAreas, YgInitialAreas);
    EXPECT_EQ(take(nullptr, 8), nullptr);
    EXPECT_EQ(YkInitHeapStMgr(), 1);
    EXPECT_NE(take(nullptr, 8), nullptr);
}

// The limit is 2'097'152 bytes. Each request needs a chunk of a megabyte, so two chunks alone
// would just fit, and the manager's tables tip the balance. Freeing the first block makes room
// again.
TEST(PoolCap, LimitsTheBytesThatTheManagerHolds)
{
    setVariable("BHSM_PSEUDO_VM_LIMIT", "0x200000");
    startTools();
    ASSERT_EQ(YgAreas, YgInitialAreas);
    ASSERT_EQ(YkInitHeapStMgr(), 1);

    void* first = YkAlocHpMemPool(nullptr, 1, 1'000'000);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(YkAlocHpMemPool(nullptr, 1, 1'000'000), nullptr) << "the tables count too";
    YkDeleteMemObj(first);
    EXPECT_NE(YkAlocHpMemPool(nullptr, 1, 1'000'000), nullptr);
    YkExitHeapStMgr();
}

} // namespace
} // namespace tesk::test
