// The runtime's file descriptors, as far as it takes to catch what a child process writes.
#pragma once

#include <cstddef>
#include <span>

namespace tesk::platform {

inline constexpr int kNoDescriptor = -1;
inline constexpr int kStandardError = 2;

/// `kNoDescriptor` on failure.
int duplicateDescriptor(int descriptor);

/// Makes `target` another descriptor for the file of `source`, and one that child processes inherit.
bool redirectDescriptor(int target, int source);

void closeDescriptor(int descriptor);

/// A binary pipe that child processes do not inherit.
bool createPipe(int& readEnd, int& writeEnd);

/// Reads what a pipe holds, without waiting for more. @return the number of bytes.
std::size_t readAvailable(int readEnd, std::span<char> bytes);

} // namespace tesk::platform
