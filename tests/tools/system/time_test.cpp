#include "tesk/tools_api.h"

#include "support/clock.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tesk::test {
namespace {

/// Local time, in whatever zone the test runs.
int marchOf2007(int day, int hour, int minute)
{
    std::tm time{};
    time.tm_year = 107;
    time.tm_mon = 2;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = 8;
    time.tm_isdst = -1;
    return static_cast<int>(std::mktime(&time));
}

const int kAfternoon = marchOf2007(13, 14, 5);
constexpr const char* kAfternoonText = "Tue Mar 13 14:05:08 2007";

std::string formatted(const char* format, int size = 256, int expected = 0)
{
    std::vector<char> out(size, 'x');
    EXPECT_EQ(YkTimeToFmt(kAfternoon, format, out.data(), size), expected) << format;
    return out.data();
}

TEST(TimeText, HasFixedForms)
{
    const FakeClock clock(kAfternoon);
    EXPECT_EQ(YkTime(), kAfternoon);
    EXPECT_STREQ(YkTimeAsc(), kAfternoonText);
    EXPECT_STREQ(YkTimeToAsc(kAfternoon), kAfternoonText);
    EXPECT_STREQ(YkTimeToAsc2(marchOf2007(3, 9, 5)), "7.3.3_9:5");
}

TEST(TimeText, ATimeThatCannotBeConvertedSaysSoOrChangesNothing)
{
    startTools();
    YkTimeToAsc2(kAfternoon);

    const auto fail = +[]() -> void* { return nullptr; };
    const ImportPatch text(kIsWindows ? "_ctime64" : "ctime", fail);
    const ImportPatch record(kIsWindows ? "_localtime64" : "localtime_r", fail);
    EXPECT_STREQ(YkTimeToAsc(-1), YkMsg(YkToolsMsgID(), 166));
    EXPECT_STREQ(YkTimeToAsc2(-1), "7.3.13_14:5");
    EXPECT_EQ(formatted("D()", 256, 1), "");
}

TEST(TimeText, PicturesGiveTheDateAndThenTheTime)
{
    const std::pair<std::string, std::string> cases[] = {
        {"D(dd.MM.yyyy)", "13.03.2007"},
        {"T(h:mm:ss)", "2:05:08"},
        {"T(HH'h'm) and D(d/M/yy) D(yyyy)", "13/3/07 14h5"},
        {"D(d 'd%d')", "13 d%d"},
        {"D(yyyy\n) T(HH)", "14"},
        {"D(" + std::string(127, '-') + ")", std::string(127, '-')},
        {"D(" + std::string(128, '-') + ")", kAfternoonText},
        {"D(yyyy", kAfternoonText},
        {"neither", kAfternoonText},
        {"", kAfternoonText},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(formatted(format.c_str()), expected) << format;
    EXPECT_EQ(formatted(nullptr), kAfternoonText);
}

TEST(TimeText, LettersChooseAmongTheLocalesForms)
{
    EXPECT_THAT(formatted("T(s)"),
                testing::AllOf(testing::HasSubstr("05"), testing::Not(testing::HasSubstr("08"))));
    EXPECT_THAT(formatted("T(L)"), testing::HasSubstr("08"));
    EXPECT_EQ(formatted("T(0)"), formatted("T()"));
    EXPECT_EQ(formatted("D()"), formatted("D(S)"));
    EXPECT_GT(formatted("D(l)").size(), formatted("D(S)").size());
    EXPECT_EQ(formatted("T(L)D(L)"), formatted("D(L)") + " " + formatted("T(L)"));
}

TEST(TimeText, CutsTheFirstPartAndDropsTheSecond)
{
    EXPECT_EQ(formatted("D(yyyy)T(HH:mm)", 11), "2007 14:05");
    EXPECT_EQ(formatted("D(yyyy)T(HH:mm)", 10, 1), "2007 ");
    EXPECT_EQ(formatted("D(yyyy)T(HH:mm)", 4, 1), "200");
    EXPECT_EQ(formatted("T(HH:mm)", 3, 1), "14");
}

TEST(Stopwatch, TheProcessorWatchTellsTotalsAndLaps)
{
    static std::clock_t seconds = 10;
    const ImportPatch clock(
        "clock", +[] { return seconds * CLOCKS_PER_SEC; });
    EXPECT_EQ(YkTimeTstBeg(), 10'000);
    seconds = 12;
    EXPECT_EQ(YkTimeTstDel(), 2);
    seconds = 17;
    EXPECT_EQ(YkTimeTstEnd(), 7);
    EXPECT_EQ(YkTimeTstDel(), 5);
    EXPECT_EQ(YkTimingGetTime(), 17);
}

TEST(Stopwatch, TheWallWatchCountsFrom1970UntilItIsStarted)
{
    const auto before = static_cast<double>(YkTime());
    EXPECT_NEAR(YkTimeWallEnd(), before, 100);

    EXPECT_EQ(YkTimeWallBeg(), 0);
    YkSleep(60);
    const double first = YkTimeWallDel();
    const double second = YkTimeWallDel();
    EXPECT_GT(first, 0.03);
    EXPECT_LE(first + second, YkTimeWallEnd() + 1e-6);
    EXPECT_LT(YkTimeWallEnd(), 100);
}

TEST(Sleeping, IsInWholeMilliseconds)
{
    static std::int64_t slept;
    const ImportPatch windows(
        "Sleep", +[](unsigned milliseconds) { slept += milliseconds; });
    const ImportPatch posix(
        "nanosleep", +[](const timespec* time, timespec*) {
            slept += time->tv_sec * 1000 + time->tv_nsec / 1'000'000;
            return 0;
        });
    const auto sleptBy = [](int result) { return result == 0 ? std::exchange(slept, 0) : -1; };

    EXPECT_EQ(sleptBy(YkSleep(2500)), 2500);
    EXPECT_EQ(sleptBy(Usleep(1999)), 1);
    EXPECT_EQ(sleptBy(Usleep(999)), 0);
    EXPECT_EQ(sleptBy(YkPause(0.25)), 250);
    EXPECT_EQ(sleptBy(YkPause(5000)), 5'000'000);
    EXPECT_EQ(sleptBy(YkPause(-1)), 0);
    EXPECT_EQ(sleptBy(YkPause(NAN)), 0);
}

} // namespace
} // namespace tesk::test
