// The optional mould module: NqMold.dll, or libNqMold.so on Linux.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// Loads the module for the rest of the process and calls its `Kavrine1Init(0, 0)`.
/// @return that function's result; 0 when the module or the function is missing.
TESK_API int NqMoldInit();

/// Hands up to four integer or pointer arguments to the module's `Kavrine1Exit`.
/// @return its result; 0 when `NqMoldInit` has not found it.
TESK_API int NqMoldExit(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
