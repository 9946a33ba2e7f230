// The blocks of an area: boundary tags, free lists by size, splitting and merging.
//
//   chunk:       sentinel | block | block | ... | sentinel
//   block:       header | payload | trailer
//   free block:  header = trailer = the payload's size; the payload starts with the list's links
//   used block:  header = -(bytes asked for); trailer = -456789 - area
//
// Tags are 32-bit words, and only those of a free block are positive.
#pragma once

#include "tesk/tools/pools.h"

#include <cstdint>

namespace tesk {

inline constexpr int kNoArea = -1;

/// `bytes` cleared bytes from `area`; null when that is 0 or they cannot be had.
void* YkHsmAreaAlloc(std::uint64_t bytes, YsHsmArea& area);

/// Frees the block at `address` if it is live.
void YkHsmFreeBlock(void* address);

/// The area of `block` if it is live, else `kNoArea`.
int areaOfBlock(const void* block);

/// Points the free lists back at their heads, after `area` has been moved.
void relinkBins(YsHsmArea& area);

constexpr std::int64_t roundUp(std::int64_t value, std::int64_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace tesk
