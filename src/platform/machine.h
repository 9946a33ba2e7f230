// The computer that the process runs on.
#pragma once

#include <span>

namespace tesk::platform {

int pageSize();

/// The processor's family and its type as Windows numbers them, such as 6 and 586; 0 on another system.
struct ProcessorModel {
    unsigned level;
    unsigned type;
};

ProcessorModel processorModel();

/// @return false when the name cannot be read or does not fit.
bool computerName(std::span<char> out);

/// Ask for a system timer that ticks each millisecond, and withdraw one such request.
void requestFineTimer();
void releaseFineTimer();

} // namespace tesk::platform
