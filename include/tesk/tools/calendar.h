// The time of day, as seconds since 1970 and as local time in text.
// A text that is returned lies in a buffer of the process, which the next call overwrites.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// The current time.
TESK_API std::int64_t YkTime();

/// The current time as `ctime` writes it, without the line end, in the buffer of `ctime` itself.
TESK_API char* YkTimeAsc();

/// `time` as `ctime` writes it, without the line end; Tools message 166 when it cannot be converted.
TESK_API char* YkTimeToAsc(int time);

/// `time` as "7.3.3_9:5": year in its century, month, day, hour and minute. One that cannot be converted
/// gives the previous result.
TESK_API char* YkTimeToAsc2(int time);

/// Writes `time` in the user's locale. `format` may hold a date part "D(...)" and a time part "T(...)";
/// between the brackets stands nothing or "0" for the default form, "S" for the short one, "L" for the long
/// one, or a picture of up to 127 bytes such as "dd.MM.yyyy". The date comes first, then a blank and the
/// time. Without either part, the text is that of `YkTimeToAsc`.
/// @return 0; 1 when the text does not fit, or, with `out` empty, when `time` cannot be converted.
TESK_API int YkTimeToFmt(int time, const char* format, char* out, int size);
