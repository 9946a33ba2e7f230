// A record of the bits that Math computes, for every routine that needs only arithmetic and square roots.
// Those must not depend on the build or the processor. Sines, logarithms, powers and `rand` do depend on the
// C runtime, so the routines and branches that use them are not here.
//
// Stored models depend on these bits. Record a new digest only for a change of results that is meant, or for
// new inputs, and after the other tests have shown that the results are right.
#pragma once

#include "../linear/matrix.h"

#include <span>

namespace tesk::test {

/// Draws a routine's inputs, alike with every compiler and runtime, and digests its results.
/// Draw at most once in an expression, or in a braced list: other orders of evaluation are not fixed.
class Trial {
public:
    /// From `low` to `high`, both included.
    int whole(int low, int high);

    /// From -1 to 1. In one round of four these are multiples of 1/2, for zeros, ties and singular cases.
    double value();
    Values values(int count);
    Matrix matrix(int height, int width);

    /// A value of any size from about 1e-15 to 1e6.
    double scaledValue();

    /// Results may be numbers, or ranges of them; all NaNs count as one. They are read after all the
    /// arguments have been evaluated, so a call may stand beside what it writes.
    void record(const auto&... results) { (add(results), ...); }

    /// Runs `round` a fixed number of times. @return the digest of all that it recorded.
    static std::uint64_t digestOf(void (*round)(Trial&));

private:
    void add(double result);
    void add(const Matrix& results) { add(results.values); }
    void add(const std::ranges::range auto& results)
    {
        for (const auto& result : results) add(result);
    }

    std::mt19937_64 random_; // whose sequence the standard fixes, unlike those of the distributions
    std::uint64_t digest_ = 0;
    bool isCoarse_ = false;
};

struct Routine {
    const char* name;
    std::uint64_t digest;
    void (*round)(Trial&);
};

std::span<const Routine> linearRoutines();
std::span<const Routine> numericRoutines();

/// Fails the running test for each routine that does not give its digest.
void expectRecordedDigests();

} // namespace tesk::test
