#include "tesk/tools/memory.h"

#include "tesk/tools/text.h"

#include <algorithm>

namespace {

constexpr int kCapacity = 1999;

struct TrackingTable {
    std::uint32_t values[kCapacity];
    int count;
} table;

} // namespace

void YkMemTrTblInit()
{
    table = {};
}

void YkMemTrTblAdd(std::uint32_t value)
{
    if (table.count < kCapacity) table.values[table.count++] = value;
}

void YkMemTrTblDel(std::uint32_t value)
{
    std::uint32_t* const end = table.values + table.count;
    if (std::uint32_t* slot = std::find(table.values, end, value); slot != end)
        *slot = table.values[--table.count];
    else
        YkPrintf("Pntr NOT in table!  Ptr = %d.\n", static_cast<int>(value));
}

void YkMemTrTblChk()
{
    if (table.count != 0) YkPrintf("%d pointers NOT freed in table.\n", table.count);
    table.count = 0;
}
