#include "platform/machine.h"

#include <windows.h>

namespace tesk::platform {
namespace {

constexpr UINT kFinePeriodMilliseconds = 1;

SYSTEM_INFO systemInfo()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system;
}

} // namespace

int pageSize()
{
    return static_cast<int>(systemInfo().dwPageSize);
}

ProcessorModel processorModel()
{
    const SYSTEM_INFO system = systemInfo();
    return {system.wProcessorLevel, system.dwProcessorType};
}

bool computerName(std::span<char> out)
{
    auto size = static_cast<DWORD>(out.size());
    return GetComputerNameA(out.data(), &size) != 0;
}

void requestFineTimer()
{
    timeBeginPeriod(kFinePeriodMilliseconds);
}

void releaseFineTimer()
{
    timeEndPeriod(kFinePeriodMilliseconds);
}

} // namespace tesk::platform
