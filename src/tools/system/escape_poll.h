// How a long computation lets the user interrupt it. It also runs before Tools has set the hooks.
#pragma once

#include "tesk/tools/escape.h"

#include <atomic>
#include <cstdint>

namespace tesk {

/// Hosts know it as a plain int, but set it from another thread than the one that computes.
inline std::atomic_ref<int> escapeFlag()
{
    return std::atomic_ref(YgEscapeFlag);
}

/// Counts one step. @return whether the computation is to stop.
inline bool pollEscape()
{
    // Outside a bracket nothing clears the count, so it may wrap around.
    YgEscNumChk = static_cast<int>(static_cast<unsigned>(YgEscNumChk) + 1);
    if (YgEscNumChk > YgEscMaxChk && YkEscCheck && YkEscCheck() != 0) return true;
    return YgEscapeDisable == 0 && escapeFlag().load(std::memory_order_relaxed) != 0;
}

/// `pollEscape` for each of `steps`, up to the first that says to stop, without counting them one by one
/// while no check is due.
inline bool pollEscape(int steps)
{
    if (steps > 1 && std::int64_t{YgEscNumChk} + steps <= YgEscMaxChk) {
        YgEscNumChk += steps - 1;
        return pollEscape();
    }
    for (; steps > 0; --steps)
        if (pollEscape()) return true;
    return false;
}

/// Brackets a computation with the start and end hooks.
class EscapeBracket {
public:
    explicit EscapeBracket(int interval)
    {
        if (YkEscStart) YkEscStart(interval);
    }
    EscapeBracket(const EscapeBracket&) = delete;
    EscapeBracket& operator=(const EscapeBracket&) = delete;
    ~EscapeBracket()
    {
        if (YkEscEnd) YkEscEnd();
    }
};

} // namespace tesk
