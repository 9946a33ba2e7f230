#include "platform/performance_counter.h"

#include <ctime>

std::int64_t tesk::platform::performanceCounter()
{
    timespec now{};
    return clock_gettime(CLOCK_MONOTONIC, &now) == 0 ? now.tv_sec * performanceFrequency() + now.tv_nsec : 0;
}

std::int64_t tesk::platform::performanceFrequency()
{
    return 1'000'000'000;
}
