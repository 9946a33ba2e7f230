// Labels: arrays of 32-bit values that end in 0.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// The bytes of a label with its final 0; 0 for null.
TESK_API int YkLblSize(const std::uint32_t* label);

/// Allocates a copy, which the caller owns. @return 0; 1 with `*out` null.
TESK_API int YkLblDup(const std::uint32_t* label, std::uint32_t** out);

/// Hands a label on the heap to the process's set of logged labels, or frees all in the set when given null.
/// For one thread at a time. @return 0; 1 when memory runs out, and the label is then still the caller's.
TESK_API int YkLblLog(std::uint32_t* label);

/// 1 when the label at this very address is logged, else 0.
TESK_API int YkLblIsLogged(const std::uint32_t* label);
