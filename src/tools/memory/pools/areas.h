// The table of areas.
#pragma once

#include "tesk/tools/pools.h"

namespace tesk {

inline constexpr int kTransientArea = 0;
inline constexpr int kPersistentArea = 1;

inline bool isArea(int index)
{
    return index >= 0 && index < YgNAreas && YgAreas[index].exists;
}

/// Frees an area from `CreateHSMArea` with all its blocks; any other index is ignored.
void YkHsmFreeArea(int index);

} // namespace tesk
