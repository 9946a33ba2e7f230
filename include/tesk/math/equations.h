// Systems of non-linear equations.
#pragma once

#include "tesk/export.h"

/// Writes the residuals at `x`, and into `jacobian[i][j]` the derivative of residual i by variable j.
/// @return 0, or anything else to end the run.
using YkEqnSystemFn = int (*)(double* x, double* residuals, double** jacobian, void* data);

/// Solves |n| equations in as many variables by up to 30 Newton steps from `start`. A step is halved, up to
/// nine times, until it lowers the sum of |residual| / tolerance; with `n` negative the first is taken in any
/// case. Once within the tolerances, the solver goes on for as long as that pays.
///
/// From `YgFtrVersion` 1900 on, a step that lowers half of three or more residuals may be taken although the
/// sum rises. From 2000 on, a run that is still halving after 30 steps starts once more from a point nearby.
///
/// @param bounds      a pair (low, high) for each variable, which is held to them
/// @param periodic    not 0 for a variable that wraps around instead, with the period high - low if that is
///                    positive; the run ends when one lands more than a period outside
/// @param scales      a variable counts as standing still when it moves by at most 1e-12 of its scale
/// @param tolerances  for each residual; positive
/// @param x           gets the last point that was within the tolerances, or else the last one accepted
/// @param ratios      null, or gets |residual| / tolerance at `x`
/// @return 0 when `x` is within the tolerances, even if the system, a singular Jacobian or an escape ended
/// the run; else 1. That is also stored in `*notConverged`. 2, with nothing written, when memory runs out.
TESK_API int YkEqnSolvNR(int n, YkEqnSystemFn system, void* data, const double* bounds,
                         const double* periodic, const double* start, const double* scales,
                         const double* tolerances, double* x, int* notConverged, double* ratios);
