// The modules' alert and message files, which hold every text that a user sees.
#pragma once

#include "tesk/export.h"

/// Reads the level and the text of an alert, cut to `size`. @return 0; 1, with nothing written, without one.
TESK_API int YkErrGet(int file, int number, int* level, char* buffer, int size);

/// Message `index` of message file `id`; one blank when there is none.
TESK_API const char* YkMsg(int id, int index);
