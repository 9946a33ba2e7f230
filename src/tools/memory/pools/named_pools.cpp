#include "tesk/tools/pools.h"

#include "tools/errors/report.h"
#include "tools/memory/block.h"
#include "tools/memory/pools/areas.h"
#include "tools/memory/pools/blocks.h"

#include <algorithm>

using namespace tesk;

YsHpMemPool* YgCurrentPool = nullptr;

namespace {

constexpr int kSmallestKilobytes = 8;

/// Passes `block` on. Unlike the rest of the library, every level of these calls logs a failure.
void* reported(void* block)
{
    if (!block) logAlert(ToolsAlert::PoolAllocationFailed);
    return block;
}

void* YkHsmAllocInArea(int area, std::uint64_t bytes)
{
    return reported(area > kPersistentArea && isArea(area) ? YkHsmAreaAlloc(bytes, YgAreas[area]) : nullptr);
}

void* YkHsmAllocPers(std::uint64_t bytes)
{
    return reported(isArea(kPersistentArea) ? YkHsmAreaAlloc(bytes, YgAreas[kPersistentArea]) : nullptr);
}

char* copyInto(int area, const char* text)
{
    const std::string_view source = orEmpty(text);
    auto* const copy = static_cast<char*>(YkHsmAllocInArea(area, source.size() + 1));
    if (copy) source.copy(copy, source.size());
    return copy;
}

/// The area's name is put together in the persistent area, where it shows in the statistics.
int createNamedArea(std::string_view name, int step)
{
    constexpr std::string_view kPrefix = "YK:";
    auto* const areaName = static_cast<char*>(YkHsmAllocPers(kPrefix.size() + name.size() + 1));
    if (!areaName) return kNoArea;

    std::ranges::copy(name, std::ranges::copy(kPrefix, areaName).out);
    const int area = CreateHSMArea(areaName, step);
    YkHsmFreeBlock(areaName);
    return area;
}

YsHpMemPool* describePool(int area, int kilobytes, const char* name, int id, const char* description)
{
    auto* const pool = static_cast<YsHpMemPool*>(YkHsmAllocInArea(area, sizeof(YsHpMemPool)));
    if (!pool) return nullptr;
    *pool = {area, copyInto(area, name), kilobytes, id, copyInto(area, description)};
    return pool->name && pool->description ? pool : nullptr;
}

/// A freed pool has taken its record with it, so the record is read only once it is known to be there.
bool isLive(const YsHpMemPool* pool)
{
    return areaOfBlock(pool) != kNoArea && isArea(pool->area);
}

} // namespace

int YkCreHpMemPool(int kilobytes, const char* name, int id, const char* description, YsHpMemPool** out)
{
    kilobytes = std::max(kilobytes, kSmallestKilobytes);
    const int step = byteSize(kilobytes, 1024);
    const int area = step < 0 ? kNoArea : createNamedArea(orEmpty(name), step);

    *out = area == kNoArea ? nullptr : describePool(area, kilobytes, name, id, description);
    if (*out) return kOk;
    YkHsmFreeArea(area);
    return failWith(ToolsAlert::PoolAllocationFailed);
}

int YkFreeHpMemPool(YsHpMemPool* pool)
{
    if (!pool) return kFailure;
    if (pool == YgCurrentPool) YgCurrentPool = nullptr;
    if (isLive(pool)) YkHsmFreeArea(pool->area);
    return kOk;
}

void* YkAlocHpMemPool(YsHpMemPool* pool, std::uint32_t count, std::uint32_t size)
{
    void* block = nullptr;
    if (pool)
        block = YkHsmAllocInArea(pool->area, std::uint64_t{count} * size);
    else
        YkAlocPersHpMem(count, size, &block);
    return reported(block);
}

int YkAlocPersHpMem(std::uint32_t count, std::uint32_t size, void** out)
{
    *out = reported(YkHsmAllocPers(std::uint64_t{count} * size));
    return resultOf(*out != nullptr);
}

int YkAlocSameMPool(const void* block, std::uint32_t count, std::uint32_t size, void** out)
{
    const int area = block ? areaOfBlock(block) : kPersistentArea;
    const std::uint64_t bytes = std::uint64_t{count} * size;
    *out = reported(area == kPersistentArea ? YkHsmAllocPers(bytes) : YkHsmAllocInArea(area, bytes));
    return resultOf(*out != nullptr);
}

void YkDeleteMemObj(void* block)
{
    YkHsmFreeBlock(block);
}

YsHpMemPool* YkPoolGetCrnt()
{
    return YgCurrentPool;
}

int YkSetHpMemPool(YsHpMemPool* pool)
{
    if (pool && pool != YgCurrentPool && !isLive(pool)) return kFailure;
    YgCurrentPool = pool;
    return kOk;
}
