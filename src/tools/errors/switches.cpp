#include "tesk/tools/error_log.h"

#include "tesk/tools/text.h"
#include "tools/errors/error_list.h"
#include "tools/errors/report.h"

#include <atomic>
#include <mutex>
#include <utility>

using namespace tesk;

int YerrLogInactive = 0;
int YgErrOccurred = 0;

namespace {

struct Switches {
    std::mutex mutex;
    int savedDisableCount = 0;
    bool isFrozen = false;
    YkErrDisplayFunction display = nullptr;
} switches;

/// Hosts know it as a plain int; threads that log read it without the mutex.
std::atomic_ref<int> disableCount()
{
    return std::atomic_ref(YerrLogInactive);
}

int printError(void* /*context*/, int level, const char* text)
{
    constexpr Message<void(Text)> kLines[] = {ToolsMessage::ErrorLine, ToolsMessage::WarningLine,
                                              ToolsMessage::NoteLine};
    if (level >= 0 && level <= 2) YkPrintf("%s\n", message(kLines[level], text).c_str());
    return kOk;
}

} // namespace

bool tesk::noteFailure()
{
    std::atomic_ref(YgErrOccurred).store(1, std::memory_order_relaxed);
    return !YkErrIsDisabled();
}

int YkErrIsDisabled()
{
    return disableCount() != 0;
}

int YkErrDisable()
{
    const std::lock_guard lock(switches.mutex);
    if (!switches.isFrozen) ++disableCount();
    return kOk;
}

int YkErrEnable()
{
    const std::lock_guard lock(switches.mutex);
    if (!switches.isFrozen && disableCount() > 0) --disableCount();
    return kOk;
}

int YkErrDisableOverride(int frozen)
{
    const std::lock_guard lock(switches.mutex);
    switches.isFrozen = frozen != 0;
    return kOk;
}

void YkErrTempEnable(int on)
{
    const std::lock_guard lock(switches.mutex);
    if (on)
        switches.savedDisableCount = disableCount().exchange(0);
    else
        disableCount() = std::exchange(switches.savedDisableCount, 0);
}

int YkErrSetDspFun(YkErrDisplayFunction display)
{
    switches.display = display;
    return kOk;
}

int YkErrDefDspFun()
{
    return YkErrSetDspFun(printError);
}
