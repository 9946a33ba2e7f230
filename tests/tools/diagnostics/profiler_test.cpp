/*
 * Measures the profiler against a clock that moves only when a test adds to it. The fixture
 * patches the POSIX clock and the Windows counter to read one shared nanosecond count, and catches
 * reported texts through YgDspMessage. Tests pair Beg with End, then switch the profiler off,
 * which delivers the texts.
 */
#include "tesk/tools/profiler.h"
#include "tesk/tools/symbols.h"

#include "support/faults.h"

#include <gmock/gmock.h>

#include <ctime>

namespace tesk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs on from test to test, so expectations may rest on differences only.
std::int64_t nanoseconds = 0;
std::vector<std::string> shown;

int readPosixClock(int /*clock*/, timespec* now)
{
    *now = {nanoseconds / 1'000'000'000, static_cast<long>(nanoseconds % 1'000'000'000)};
    return 0;
}

int readCounter(std::int64_t* ticks)
{
    *ticks = nanoseconds;
    return 1;
}

int readFrequency(std::int64_t* ticks)
{
    *ticks = 1'000'000'000;
    return 1;
}

class Profiler : public testing::Test {
protected:
    Profiler()
    {
        YgDspMessage = [](const char* text) {
            shown.emplace_back(text);
            return 0;
        };
    }

    static std::vector<std::string> report()
    {
        YkFunctionProfilerOff();
        // Leaves the list empty, so the next report holds only texts shown after this one.
        return std::exchange(shown, {});
    }

    static void call(unsigned& id, const char* name, int milliseconds)
    {
        YkFunctionProfilerBeg(&id, name);
        nanoseconds += std::int64_t{milliseconds} * 1'000'000;
        YkFunctionProfilerEnd();
    }

    unsigned outer = 0;
    unsigned inner = 0;

private:
    ImportPatch posix_{"clock_gettime", readPosixClock};
    ImportPatch counter_{"QueryPerformanceCounter", readCounter};
    ImportPatch frequency_{"QueryPerformanceFrequency", readFrequency};
};

TEST_F(Profiler, ReportsNestedFunctionsInTheOrderOfTheirFirstCalls)
{
    YkFunctionProfilerOn();
    YkFunctionProfilerBeg(&outer, "outer");
    for (const int milliseconds : {2, 7, 1}) call(inner, "inner", milliseconds);
    // Switching on while already on must keep the open call. Its total is then 2 + 7 + 1 +
    // 1,234,557 = 1,234,567 ms, which six significant digits show as 1.23457e+06.
    YkFunctionProfilerOn();
    nanoseconds += 1'234'557'000'000;
    YkFunctionProfilerEnd();

    EXPECT_THAT(report(),
                ElementsAre(HasSubstr("of outer:\nCalled Time: 1\nThe total time:1.23457e+06(ms)\n"),
                            "The profiler result of inner:\n"
                            "Called Time: 3\n"
                            "The total time:10(ms)\n"
                            "The average time:3.33333(ms)\n"
                            "The max time:7(ms)\n"
                            "The min time:1(ms)\n"));
    EXPECT_THAT(report(), IsEmpty());
}

TEST_F(Profiler, SwitchingOnAgainForgetsRecordsAndOpenCalls)
{
    call(inner, "before", 1);
    YkFunctionProfilerOn();
    YkFunctionProfilerBeg(&outer, "outer");
    // The call is still open, so nothing has been counted and the average of 0 over 0 is nan.
    EXPECT_THAT(report(),
                ElementsAre(HasSubstr("Called Time: 0\nThe total time:0(ms)\nThe average time:nan")));

    YkFunctionProfilerOn();
    EXPECT_EQ(outer, 0);
    call(inner, "inner", 1);
    // Closes nothing, because the call to outer was opened before the profiler was switched on
    // again.
    YkFunctionProfilerEnd();
    EXPECT_THAT(report(), ElementsAre(HasSubstr("inner:\nCalled Time: 1\n")));
}

TEST_F(Profiler, IsSwitchedByNameAndNeedsNoDisplay)
{
    const auto run = [](const char* name) { reinterpret_cast<void (*)()>(YkSymGetFcnNoErr(name))(); };
    YgDspMessage = nullptr;
    run("YkFunctionProfilerOn");
    call(inner, "inner", 1);
    run("YkFunctionProfilerOff");
    call(outer, "outer", 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
}

TEST_F(Profiler, AllocatesNothingOnceWarm)
{
    YkFunctionProfilerOn();
    call(inner, "inner", 1);
    const AllocationFault counter(FaultPlan::kNone);
    for (int round = 0; round < 1000; ++round) call(inner, "inner", 1);
    EXPECT_EQ(counter.allocations(), 0);
}

TEST_F(Profiler, ACallLostToAShortageDoesNotEndItsCaller)
{
    YkFunctionProfilerOn();
    YkFunctionProfilerBeg(&outer, "outer");
    {
        const AllocationFault first(1);
        call(inner, "inner", 1);
    }
    // The total of 6 ms is the 1 ms inside the lost call plus these 5. Had the lost call's End
    // closed outer, the total would be 1.
    nanoseconds += 5'000'000;
    YkFunctionProfilerEnd();
    EXPECT_THAT(report(), ElementsAre(HasSubstr("Called Time: 1\nThe total time:6(ms)")));
}

} // namespace
} // namespace tesk::test
