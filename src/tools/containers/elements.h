// Moving elements, which are bytes of a size known only at run time.
#pragma once

#include "tesk/tools/list.h"
#include "tools/memory/block.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tesk {

/// Element `index` of a block.
inline std::byte* elementAt(void* block, int elementSize, std::ptrdiff_t index)
{
    return static_cast<std::byte*>(block) + index * elementSize;
}

/// The ranges may overlap.
inline void moveElements(void* to, const void* from, int elementSize, int count)
{
    if (count > 0) std::memmove(to, from, static_cast<std::size_t>(count) * elementSize);
}

/// The two may be the same. The commonest sizes are spelt out, since a call costs more than their copy.
inline void copyElement(void* to, const void* from, int size)
{
    switch (size) {
    case sizeof(std::int32_t): std::memmove(to, from, sizeof(std::int32_t)); break;
    case sizeof(std::int64_t): std::memmove(to, from, sizeof(std::int64_t)); break;
    default: std::memmove(to, from, size);
    }
}

inline void swapElements(void* a, void* b, int size)
{
    if (a != b) std::swap_ranges(elementAt(a, size, 0), elementAt(a, size, 1), elementAt(b, size, 0));
}

/// An element held outside its list, out of the way of storage that moves. False when memory ran out.
class HeldElement {
public:
    HeldElement(const YsList& list, const void* element)
    {
        if (list.elementSize > kSmallSize) {
            large_ = allocate<std::byte>(list.elementSize);
            bytes_ = large_.get();
        }
        if (bytes_) copyElement(bytes_, element, list.elementSize);
    }
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;

    explicit operator bool() const { return bytes_ != nullptr; }
    void* get() const { return bytes_; }

private:
    static constexpr int kSmallSize = 64;

    alignas(std::max_align_t) std::byte small_[kSmallSize];
    Block<std::byte> large_;
    std::byte* bytes_ = small_;
};

} // namespace tesk
