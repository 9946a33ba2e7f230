#include "platform/threads.h"

#include <process.h>
#include <windows.h>

namespace tesk::platform {

int processorCount()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return static_cast<int>(system.dwNumberOfProcessors);
}

YkHandle startThread(ThreadFunction function, void* argument)
{
    return reinterpret_cast<YkHandle>(_beginthreadex(nullptr, 0, function, argument, 0, nullptr));
}

void joinThread(YkHandle thread)
{
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

YkHandle createEvent()
{
    return CreateEventA(nullptr, /*manual reset*/ FALSE, /*set*/ FALSE, nullptr);
}

void setEvent(YkHandle event)
{
    SetEvent(event);
}

void waitForEvent(YkHandle event)
{
    WaitForSingleObject(event, INFINITE);
}

void closeEvent(YkHandle event)
{
    CloseHandle(event);
}

void sleepFor(unsigned milliseconds)
{
    Sleep(milliseconds);
}

} // namespace tesk::platform
