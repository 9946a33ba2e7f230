#include "tesk/tools/escape.h"

#include "tools/errors/report.h"
#include "tools/system/callback_slots.h"
#include "tools/system/escape_poll.h"

#include <climits>

using namespace tesk;

int YgEscapeFlag = 0;
int YgEscNumChk = 0;
int YgEscMaxChk = 0;
int YgEscapeDisable = 0;
int YgEscapeCnt = 500;
int (*YkEscStart)(int interval) = nullptr;
int (*YkEscCheck)() = nullptr;
void (*YkEscEnd)() = nullptr;

std::intptr_t YkEscCnt = 0;
void (*YkEscaperPush)() = nullptr;
void (*YkEscaperPop)() = nullptr;
int YgSkipPushEscaper = 0;
int YgEchoEscaped = 0;
int YgInLowLevelEscape = 0;
std::int64_t YgEscapeErrorTime = 0;

namespace {

CallbackSlots<4> escapeCallbacks;

} // namespace

int YkEscFnStart(int interval)
{
    YgEscMaxChk = interval;
    YgEscNumChk = 0;
    return YkEscReset();
}

int YkEscFnCheck()
{
    YgEscNumChk = 0;
    return escapeFlag() != 0;
}

void YkEscFnEnd()
{
    YkEscReset();
    YgEscMaxChk = INT_MAX;
}

int YkEscHandler()
{
    if (int clear = 0; escapeFlag().compare_exchange_strong(clear, 1)) escapeCallbacks.callAll();
    return kOk;
}

int YkEscReset()
{
    escapeFlag() = 0;
    return kOk;
}

int YkEscAddCall(YkCallback callback)
{
    return escapeCallbacks.add(callback) ? kOk : failWith(ToolsAlert::TooManyEscapeCallbacks);
}

int YkEscDelCall(YkCallback callback)
{
    escapeCallbacks.remove(callback);
    return kOk;
}

int YkEscDelAllCalls()
{
    escapeCallbacks.clear();
    return kOk;
}

int YkEscInit()
{
    return YkEscDelAllCalls();
}
