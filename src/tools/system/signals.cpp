#include "tesk/tools/escape.h"

#include "platform/signals.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/system/callback_slots.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace tesk;

namespace {

CallbackSlots<32> signalCallbacks;

void onFatalSignal(int signal)
{
    YkPrintf("\n%s\n", message(ToolsMessage::FatalSignal));
    std::fflush(stdout); // a crash does not empty the buffers
    signalCallbacks.callAll();
    platform::crash(signal);
}

} // namespace

int YkSigInit()
{
    if (std::getenv("YK_SIG_DISABLE")) {
        YkPrintf("%s\n", message(ToolsMessage::SignalsDisabled));
        return kOk;
    }
    for (const int signal : {SIGINT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGTERM})
        platform::catchSignalOnce(signal, onFatalSignal);
    return kOk;
}

int YkSigAddCall(YkCallback callback)
{
    return signalCallbacks.add(callback) ? kOk : failWith(ToolsAlert::TooManySignalCallbacks);
}

int YkSigDelCall(YkCallback callback)
{
    signalCallbacks.remove(callback);
    return kOk;
}

int YkSigDelAllCalls()
{
    signalCallbacks.clear();
    return kOk;
}
