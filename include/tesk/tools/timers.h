// Two stopwatches for one thread, and sleeping. Times are in seconds.
// "Beg" starts a watch, "End" is the time since then, and "Del" the time since the last "Beg" or "Del".
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// The wall clock: seconds since 1970, to the millisecond. `YkTimeWallBeg` returns 0.
TESK_API int YkTimeWallBeg();
TESK_API double YkTimeWallEnd();
TESK_API double YkTimeWallDel();
TESK_API double YkTimingGetWall();

/// The runtime's `clock`: the age of the process on Windows, the processor time it has used on Linux.
/// `YkTimeTstBeg` returns it in milliseconds.
TESK_API std::int32_t YkTimeTstBeg();
TESK_API double YkTimeTstEnd();
TESK_API double YkTimeTstDel();
TESK_API double YkTimingGetTime();

/// All three sleep for the whole milliseconds in their argument; with none, they only give other threads
/// their turn. @return 0.
TESK_API int YkSleep(unsigned milliseconds);
TESK_API int Usleep(unsigned microseconds);
TESK_API int YkPause(double seconds);
