#pragma once

#include <cstdint>

namespace tesk::platform {

/// The ticks of the finest steady clock; 0 when it cannot be read.
std::int64_t performanceCounter();

/// Its ticks in a second; 0 when that is not known.
std::int64_t performanceFrequency();

} // namespace tesk::platform
