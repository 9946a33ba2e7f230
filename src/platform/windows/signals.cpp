#include "platform/signals.h"

#include <csignal>
#include <windows.h>

namespace tesk::platform {

void catchSignalOnce(int signal, void (*handler)(int))
{
    std::signal(signal, handler);
}

void crash(int signal)
{
    RaiseException(signal == SIGSEGV ? EXCEPTION_ACCESS_VIOLATION : EXCEPTION_BREAKPOINT, 0, 0, nullptr);
}

} // namespace tesk::platform
