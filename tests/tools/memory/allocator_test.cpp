#include "tesk/tools/memory.h"

#include "support/faults.h"

#include <gmock/gmock.h>

namespace tesk::test {
namespace {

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
