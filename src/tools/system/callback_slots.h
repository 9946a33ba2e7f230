#pragma once

#include "tesk/tools/escape.h"

#include <algorithm>
#include <array>

namespace tesk {

/// A fixed number of places for callbacks. It never allocates, so a signal handler can go through it.
template <int Count>
class CallbackSlots {
public:
    /// @return false when no slot is free.
    bool add(YkCallback callback) { return replaceFirst(nullptr, callback); }

    void remove(YkCallback callback) { replaceFirst(callback, nullptr); }
    void clear() { slots_ = {}; }

    void callAll() const
    {
        for (const YkCallback callback : slots_)
            if (callback) callback();
    }

private:
    bool replaceFirst(YkCallback old, YkCallback replacement)
    {
        const auto slot = std::find(slots_.begin(), slots_.end(), old);
        if (slot == slots_.end()) return false;
        *slot = replacement;
        return true;
    }

    std::array<YkCallback, Count> slots_{};
};

} // namespace tesk
