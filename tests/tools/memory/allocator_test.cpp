#include "tesk/tools/memory.h"

#include "support/clock.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "tesk/tools/error_log.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kHugeSize = 123'456'789;

/// The heap refuses `kHugeSize` and nothing else, and is watched for the release of the reserve.
class Allocator : public testing::Test {
protected:
    void SetUp() override
    {
        startTools();
        ASSERT_EQ(YkMemInit(), 0);
        YgEmergency = [](int) { return ++emergencies, 42; };
    }
    void TearDown() override { YkMemExit(); }

    static inline std::atomic<int> emergencies = 0;
    static inline std::atomic<int> reserveReleases = 0;
    static inline std::atomic<void*> reserve = nullptr;
    static inline bool refusesReserve = false;

private:
    static void* allocate(std::size_t size)
    {
        if (size == 8'000'000) return reserve = refusesReserve ? nullptr : std::malloc(size);
        return size == kHugeSize ? nullptr : std::malloc(size);
    }
    static void* reallocate(void* block, std::size_t size)
    {
        return size == kHugeSize ? nullptr : std::realloc(block, size);
    }
    static void release(void* block)
    {
        if (block && block == reserve) {
            ++reserveReleases;
            // Long enough for the other failing threads to come by while the reserve is going.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::free(block);
    }

    TickingClock clock_;
    ImportPatch malloc_{"malloc", allocate}, realloc_{"realloc", reallocate}, free_{"free", release};
};

TEST_F(Allocator, AFailureReleasesTheReserveAndIsLoggedEvenWhileLoggingIsOff)
{
    YkErrDisable();
    void* block = &block;
    EXPECT_EQ(YkMemAlloc(kHugeSize, &block), 1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(reserveReleases, 1);
    EXPECT_EQ(emergencies, 1);
    EXPECT_EQ(YerrLogInactive, 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(1, 57));
    EXPECT_THAT(takeHostTexts().front(), testing::HasSubstr("123456789"));

    EXPECT_EQ(YkMemAllocAlt(kHugeSize, &block), 1);
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_EQ(YkMemEmerFree(), 42);
    EXPECT_EQ(emergencies, 3);
}

TEST_F(Allocator, EachVariantFailsInItsOwnWay)
{
    struct Case {
        int (*call)(int, void**);
        int size;
        std::vector<int> alerts;
        int emergencies;
        bool keepsPointer;
    };
    const auto smartResize = [](int size, void** block) { return YkMemSmrtResize(size, block); };
    for (const Case& test : std::vector<Case>{{YkMemAlloc, 0, {1}, 0, true},
                                              {YkMemAllocZero, kHugeSize, {1, 57}, 1, false},
                                              {YkMemAllocAlt, kHugeSize, {1}, 1, false},
                                              {YkMemAllocNoEmer, kHugeSize, {}, 0, false},
                                              {YkMemResize, -1, {2}, 0, true},
                                              {YkMemResize, kHugeSize, {2, 57}, 1, true},
                                              {YkMemResizeNoEmer, kHugeSize, {}, 0, true},
                                              {YkMemResizeNoEmer, 0, {}, 0, true},
                                              {smartResize, 0, {}, 0, true},
                                              {smartResize, kHugeSize, {2, 57}, 1, true}}) {
        void* old = std::malloc(8);
        void* block = old;
        EXPECT_EQ(test.call(test.size, &block), 1);
        EXPECT_EQ(block, test.keepsPointer ? old : nullptr);
        EXPECT_EQ(takeAlerts(), test.alerts);
        EXPECT_EQ(emergencies.exchange(0), test.emergencies);
        YkMemFree(&old);
    }
}

TEST_F(Allocator, AReserveThatCannotBeHadIsReported)
{
    YkMemExit();
    refusesReserve = true;
    EXPECT_EQ(YkMemInit(), 1);
    EXPECT_THAT(takeAlerts(), ElementsAre(1, 57, 1));
}

TEST_F(Allocator, ThreadsThatFailTogetherReleaseTheReserveOnce)
{
    YkErrDisable();
    {
        std::vector<std::jthread> threads;
        for (int count = 0; count < 8; ++count)
            threads.emplace_back([] {
                void* block = nullptr;
                for (int round = 0; round < 20; ++round) YkMemAlloc(kHugeSize, &block);
            });
    }
    EXPECT_EQ(reserveReleases, 1);
    EXPECT_EQ(YerrLogInactive, 1);
    EXPECT_EQ(YkErrCnt(), 8 * 20 * 2);
}

TEST(RowArrays, HaveTheirRowsAndANullAfterThem)
{
    int** rows = YkMemAllocA2Int(3, 5);
    ASSERT_NE(rows, nullptr);
    for (int row = 0; row < 3; ++row) YkMemSetInt(rows[row], row, 5);
    EXPECT_EQ(rows[2][4], 2);
    EXPECT_EQ(rows[3], nullptr);
    YkMemFreeA2Int(rows);

    for (const auto& [rowCount, columns, size] :
         {std::array{-1, 1, 1}, {1, 0, 8}, {1, 65537, 65536}, {1, -2, -4}, {1 << 29, 1, 1}})
        EXPECT_EQ(YkMemAllocA2(rowCount, columns, size), nullptr);
}

TEST(RowArrays, AFailedAllocationLeavesNothingBehind)
{
    sweep<AllocationFault>([](auto attempt) {
        void** rows = nullptr;
        int result = 0;
        const bool failed = attempt([&] { result = Yk2DArrAlloc(8, 3, 5, &rows); });
        EXPECT_EQ(result, failed);
        EXPECT_EQ(rows == nullptr, failed);
        Yk2DArrFree(&rows);
    });
}

} // namespace
} // namespace tesk::test
