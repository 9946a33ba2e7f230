// What `YsPairList` and `YsIdList` share: a block of records that grows by the caller's step.
#pragma once

#include "tools/memory/block.h"

namespace tesk {

/// Makes room for one more in `records`, the block of `list`. A failure changes nothing.
template <typename List, typename Record>
bool makeRoomForOne(List& list, Record*& records)
{
    if (list.count < list.capacity) return true;
    if (list.step < 1 || !resize(records, std::int64_t{list.count} + list.step)) return false;
    list.capacity = list.count + list.step;
    return true;
}

} // namespace tesk
