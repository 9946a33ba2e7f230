// What the stages of the optimiser share.
#pragma once

#include "tesk/math/optimiser.h"
#include "tools/result.h"
#include "tools/system/escape_poll.h"

#include <span>

namespace tesk {

/// A stage's result when it found no way on from the current point. Any negative result counts as this.
inline constexpr int kNoProgress = -1;

struct OptimisationProblem {
    int maximise;
    int n;
    YkOptimObjective objective;
    void* data;
    const double* bounds;

    double low(int variable) const { return bounds[2 * variable]; }
    double high(int variable) const { return bounds[2 * variable + 1]; }
    bool isBetter(double value, double than) const { return maximise ? value > than : value < than; }

    /// @return 0; the objective's failure; 1 for an escape.
    int evaluate(double* x, double& value) const
    {
        if (const int failure = objective(data, x, &value)) return failure;
        return resultOf(!pollEscape());
    }
};

/// A point and the objective's value there.
struct Sample {
    std::span<double> x;
    double value = 0;
};

inline int callHook(YkOptimHook hook, void* argument)
{
    return hook ? hook(argument) : kOk;
}

/// Finds the best direction within the bounds, so scaled that a step of 1 reaches the nearest of them.
/// The point is displaced in place and moved back, which may change its last bits.
/// @return 0; `kNoProgress` when the gradient is too small; 1 for any failure, and when no bound limits the
/// move (every variable that would move is held next to its bound).
int findDirection(const OptimisationProblem& problem, const Sample& from, std::span<double> steps,
                  std::span<double> direction);

/// Finds a better point up to one step along `direction`. `from` is displaced as above.
/// @return 0; `kNoProgress`; or the failure of an evaluation.
int searchLine(const OptimisationProblem& problem, const Sample& from, std::span<const double> direction,
               Sample& found);

} // namespace tesk
