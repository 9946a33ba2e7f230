// The C runtime's signals.
#pragma once

namespace tesk::platform {

/// Has `handler` called for the next `signal`, which by then has its default action again.
void catchSignalOnce(int signal, void (*handler)(int));

/// From the handler of `signal`, lets a debugger or the system's crash handling take over.
void crash(int signal);

} // namespace tesk::platform
