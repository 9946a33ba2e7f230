#include "tesk/tools/timers.h"

#include "platform/threads.h"
#include "tesk/tools/posix.h"
#include "tools/result.h"

#include <algorithm>
#include <ctime>
#include <utility>

using namespace tesk;

namespace {

/// Some 49 days; one millisecond more would mean for ever.
constexpr double kLongestSleep = UINT32_MAX - 1;

class Stopwatch {
public:
    void start(double now) { start_ = lastLap_ = now; }
    double total(double now) const { return now - start_; }
    double lap(double now) { return now - std::exchange(lastLap_, now); }

private:
    double start_ = 0;
    double lastLap_ = 0;
};

Stopwatch wallWatch;
Stopwatch testWatch;

std::int64_t clockMilliseconds()
{
    return std::int64_t{std::clock()} * 1000 / CLOCKS_PER_SEC;
}

double secondsOf(std::int64_t milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

} // namespace

double YkTimingGetWall()
{
    YsTimeval now{};
    yk_gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec * 1e-6;
}

int YkTimeWallBeg()
{
    wallWatch.start(YkTimingGetWall());
    return kOk;
}

double YkTimeWallEnd()
{
    return wallWatch.total(YkTimingGetWall());
}

double YkTimeWallDel()
{
    return wallWatch.lap(YkTimingGetWall());
}

double YkTimingGetTime()
{
    return secondsOf(clockMilliseconds());
}

std::int32_t YkTimeTstBeg()
{
    const std::int64_t milliseconds = clockMilliseconds();
    testWatch.start(secondsOf(milliseconds));
    return static_cast<std::int32_t>(milliseconds);
}

double YkTimeTstEnd()
{
    return testWatch.total(YkTimingGetTime());
}

double YkTimeTstDel()
{
    return testWatch.lap(YkTimingGetTime());
}

int YkSleep(unsigned milliseconds)
{
    platform::sleepFor(milliseconds);
    return kOk;
}

int Usleep(unsigned microseconds)
{
    return YkSleep(microseconds / 1000);
}

int YkPause(double seconds)
{
    const double microseconds = seconds > 0 ? seconds * 1e6 : 0;
    return YkSleep(static_cast<unsigned>(std::min(microseconds / 1000, kLongestSleep)));
}
