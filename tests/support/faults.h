// Making the library's allocations fail, one at a time or all of them.
#pragma once

#include "support/import_patch.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tesk::test {

/// Counts the calls that could fail, and picks those that do.
class FaultPlan {
public:
    static constexpr int kEvery = -1;
    static constexpr int kNone = 0;

    /// Call `number`, from 1, is to fail; or `kEvery` or `kNone`.
    void start(int number)
    {
        failing_ = number;
        calls_ = 0;
    }

    bool failsNow() { return ++calls_ == failing_ || failing_ == kEvery; }
    bool hasStruck() const { return failing_ != kNone && calls_ > 0 && calls_ >= failing_; }
    int calls() const { return calls_; }

private:
    std::atomic<int> calls_ = 0;
    int failing_ = kNone;
};

/// While it lives, the library's allocation `number` fails, whether by `malloc` or by `new`.
class AllocationFault {
public:
    explicit AllocationFault(int number = FaultPlan::kEvery);

    bool hasStruck() const;
    int allocations() const;

private:
    ImportPatch malloc_, calloc_, realloc_, new_, newArray_, newOrNull_;
};

/// Runs `scenario(attempt)` once for each call that `Fault` can fail, and a last time with none failing.
/// The scenario sets the scene, passes the operation under test to `attempt`, which runs it under the fault
/// and tells whether that struck, and checks the outcome. The sanitizers see to the leaks.
template <typename Fault, typename Scenario>
void sweep(Scenario scenario)
{
    bool hasStruck = true;
    int number = 0;
    while (hasStruck && !testing::Test::HasFailure()) {
        SCOPED_TRACE(testing::Message() << "failing call " << ++number);
        hasStruck = false;
        scenario([&](auto&& operation) {
            const Fault fault(number);
            operation();
            return hasStruck = fault.hasStruck();
        });
    }
    EXPECT_GT(number, 1) << "the operation makes no call that could fail";
}

} // namespace tesk::test
