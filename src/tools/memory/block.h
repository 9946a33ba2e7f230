// Typed, owning access to the library's allocator.
#pragma once

#include "tesk/tools/memory.h"
#include "tools/result.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace tesk {

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

/// Owns an array from `YkMemAlloc`; `release()` hands it to a caller who frees it with `YkMemFree`.
template <typename T>
using Block = std::unique_ptr<T[], FreeBlock>;

/// `count * elementSize` as the allocator takes it; -1, which the allocator refuses and logs, when a
/// factor is negative or the product does not fit.
constexpr int byteSize(std::int64_t count, std::int64_t elementSize)
{
    const bool fits =
        count >= 0 && elementSize >= 0 && (elementSize == 0 || count <= INT32_MAX / elementSize);
    return fits ? static_cast<int>(count * elementSize) : -1;
}

/// `count` elements that are not initialised; null, with the failure logged, when there are none or too many.
template <typename T>
Block<T> allocate(std::int64_t count = 1)
{
    static_assert(std::is_trivially_copyable_v<T>);
    void* block = nullptr;
    YkMemAlloc(byteSize(count, sizeof(T)), &block);
    return Block<T>(static_cast<T*>(block));
}

/// `allocate`, with every byte zero.
template <typename T>
Block<T> allocateCleared(std::int64_t count = 1)
{
    static_assert(std::is_trivially_copyable_v<T>);
    void* block = nullptr;
    YkMemAllocZero(byteSize(count, sizeof(T)), &block);
    return Block<T>(static_cast<T*>(block));
}

/// `YkMemFree` for a pointer of any type, such as one in a record that hosts read.
template <typename T>
void freeAndClear(T*& block)
{
    std::free(block);
    block = nullptr;
}

/// Gives `block`, which may be null, room for `count` elements.
/// @return false, with the failure logged, when that fails; the old block then stays valid.
template <typename T>
bool resize(T*& block, std::int64_t count)
{
    void* resized = block;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the elements may be pointers
    if (YkMemSmrtResize(byteSize(count, sizeof(T)), &resized) != kOk) return false;
    block = static_cast<T*>(resized);
    return true;
}

} // namespace tesk
