#include "platform/performance_counter.h"

#include <windows.h>

std::int64_t tesk::platform::performanceCounter()
{
    LARGE_INTEGER ticks;
    return QueryPerformanceCounter(&ticks) ? ticks.QuadPart : 0;
}

std::int64_t tesk::platform::performanceFrequency()
{
    LARGE_INTEGER ticks;
    return QueryPerformanceFrequency(&ticks) ? ticks.QuadPart : 0;
}
