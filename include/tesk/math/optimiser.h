// Minimising or maximising the host's function of bounded variables. One run at a time.
#pragma once

#include "tesk/export.h"

#include <cstddef>

/// Writes the value at `x`. @return 0, or anything else to stop the run. A negative result during a line
/// search only makes that search fail.
using YkOptimObjective = int (*)(void* data, double* x, double* value);

/// What `YsOptimReactor::gradientSupplier` is given.
struct YsOptimGradientArgs {
    double* steps; ///< the difference step of each variable
    int maximise;
    int n;
    YkOptimObjective objective;
    void* data;
    double* x;
    const double* bounds;
    double value;     ///< the objective at `x`
    double* gradient; ///< to be filled; it must point downhill when minimising
};
static_assert(offsetof(YsOptimGradientArgs, n) == 12 && offsetof(YsOptimGradientArgs, objective) == 16 &&
              offsetof(YsOptimGradientArgs, value) == 48 && sizeof(YsOptimGradientArgs) == 64);

using YkOptimHook = int (*)(void* argument);

/// Hooks that watch and steer a run; any may be null. A result other than 0 ends the run: with that result,
/// unless said otherwise.
struct YsOptimReactor {
    YkOptimHook onIterationStart;   ///< gets `data`
    YkOptimHook onIterationEnd;     ///< gets null; not called once a stop rule has ended the run
    YkOptimHook onBeforeDifference; ///< gets the address of the variable's index; ends the run with 1
    YkOptimHook onAfterDifference;  ///< likewise
    YkOptimHook onBeforeLineSearch; ///< gets `data`; a negative result ends the run for want of a gradient
    YkOptimHook onAfterLineSearch;  ///< gets `data`, even after a failed search; ends the run with 1
    YkOptimHook onStepAccepted;     ///< gets the new point
    YkOptimHook gradientSupplier; ///< gets a `YsOptimGradientArgs` and replaces the differences; ends with 1
};
static_assert(offsetof(YsOptimReactor, gradientSupplier) == 56 && sizeof(YsOptimReactor) == 64);

/// Starting the module clears the hooks, so set them afterwards.
TESK_API YsOptimReactor YgOptimMarchReactor;

/// While the host has both set, a run ends after its current iteration.
TESK_API int YgOptimStopFlag;
TESK_API int YgOptimIsRunning;

/// Marches along the gradient from `x`, which should lie within the `n` pairs (low, high) of `bounds`. The
/// gradient comes from forward differences over a thousandth of each range. A variable that could follow it
/// no farther than 1e-6 before the bound it heads for is held where it is; when none is left to move, the
/// gradient fails. The run ends
/// - after `maxIterations`;
/// - when an iteration changes the value by less than `relativeTolerance` times the best value. The
///   product is signed, so this never ends a run whose best value is negative;
/// - from the fourth iteration on, after four in a row that were not *small* improvements (below 1e-6 of the
///   value). A run that keeps making good progress thus ends after seven; call again to go on;
/// - when three tries find no gradient or no better point: see `YkOptimNoGradient`.
///
/// However it ends, `x` and `*best` get the best point so far and its value.
/// @return 0; 1 for an escape or a failed gradient; 1 for `n` below 1, with nothing written; 1 out of memory,
/// with `*best` 0; or the result of the objective or hook that ended the run.
TESK_API int YkOptimMarch(int maximise, int n, YkOptimObjective objective, void* data, const double* bounds,
                          double relativeTolerance, int maxIterations, double* x, double* best);

/// 1 when the last run ended for want of a direction, as it does at an optimum; else 0.
TESK_API int YkOptimNoGradient();
