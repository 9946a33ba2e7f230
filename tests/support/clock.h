#pragma once

#include "support/import_patch.h"

#include <atomic>
#include <ctime>

namespace tesk::test {

/// While it lives, the library's calendar clock shows `now` and moves on by `step` seconds at each look.
class FakeClock {
public:
    explicit FakeClock(std::time_t now, int step = 0)
    {
        now_ = now;
        step_ = step;
    }

    void advance(int seconds) { now_ += seconds; }

private:
    static std::time_t read(std::time_t* out)
    {
        const std::time_t now = now_.fetch_add(step_);
        if (out) *out = now;
        return now;
    }

    static inline std::atomic<std::time_t> now_;
    static inline int step_;
    ImportPatch posix_{"time", read};
    ImportPatch windows_{"_time64", read};
};

/// A new second at each look, so that the error log drops no alert as a repeat.
class TickingClock : public FakeClock {
public:
    TickingClock() : FakeClock(std::time(nullptr), 1) {}
};

} // namespace tesk::test
