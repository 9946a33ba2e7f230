// Threads and events as plain handles, because hosts see them in the worker pool's record.
#pragma once

#include "tesk/system_types.h"

namespace tesk::platform {

int processorCount();

using ThreadFunction = unsigned (*)(void* argument);

/// Null when the thread cannot be started.
YkHandle startThread(ThreadFunction function, void* argument);

/// Waits for the thread's end and closes its handle.
void joinThread(YkHandle thread);

/// An event that is not set, and that each wait resets; null when it cannot be made.
/// It must not be set again before it has been waited for.
YkHandle createEvent();
void setEvent(YkHandle event);
void waitForEvent(YkHandle event);
void closeEvent(YkHandle event);

/// 0 only gives other threads their turn.
void sleepFor(unsigned milliseconds);

} // namespace tesk::platform
