// The result code that most exports share.
#pragma once

#include <new>

namespace tesk {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;

constexpr int resultOf(bool succeeded)
{
    return succeeded ? kOk : kFailure;
}

/// What `operation` returns, or `fallback` when a standard container in it runs out of memory.
/// An export that uses such containers runs inside this, since no exception may reach the host.
template <typename Result, typename Operation>
Result unlessOutOfMemory(Result fallback, Operation&& operation)
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return fallback;
    }
}

} // namespace tesk
