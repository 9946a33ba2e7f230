#include "platform/signals.h"

#include <csignal>

namespace tesk::platform {

void catchSignalOnce(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

void crash(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace tesk::platform
