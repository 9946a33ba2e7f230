// Solvers on the matrix records that choose the method themselves.
//
// `rhs` and `x` hold `nrhs` pointers, each to the n values of a right side or of its solution. `kind` says
// what `matrix` points to: 0 a `YsGenMatrix`, 1 a `YsBndMatrix`. Each returns 0; or 1 for a null pointer,
// sizes that are below 1 or not the record's, lack of memory, a refused pivot, or a solution that is not
// finite.
//
// Up to n = 4 they invert a copy with `YkMatGetInv`, which polls for an escape.
#pragma once

#include "tesk/export.h"
#include "tesk/math/matrices.h"

/// Solves by `SolvBandMatSys` when the matrix is symmetric and 3 hb + 1 < n, else by `SolvFullMatSys`.
/// The former does not pivot, and overwrites `rhs` and a caller's band record. Where it fails, or leaves a
/// residual whose largest entry of b - A x is above 100 (2 hb + 2) DBL_EPSILON (||A|| ||x|| + ||b||), in the
/// infinity norm and with A the band, more than a stable solve leaves, the system as given is solved again
/// by `SolvFullMatSys`. So a band solve that is kept is backward stable, and its relative error is about
/// the condition number times that bound at most.
TESK_API int SolvLinSystem(int kind, int n, void* matrix, int nrhs, double** rhs, double** x);

/// Solves by `YkMatFullLuD` on a copy, and fails where that replaces a pivot.
TESK_API int SolvFullMatSys(int n, const YsGenMatrix* a, int nrhs, const double* const* rhs, double** x);

/// Solves by elimination without pivoting, which is safe for a positive definite matrix. Only a pivot of
/// exactly 0 is refused. Above n = 4, `a` becomes its upper factor and `rhs` is overwritten.
TESK_API int SolvBandMatSys(int n, int hb, YsBndMatrix* a, int nrhs, double** rhs, double** x);

/// Solves A x + K^T lambda = b under the m < n constraints K x = e, for x alone. `constraints` is K, m x n,
/// and `e` holds `nrhs` pointers to m values. With `zeroRhs` 1 rather than 0, b is zero and `rhs` is not
/// read.
///
/// A is eliminated without pivoting, so it should be regular without the constraints. It becomes its upper
/// factor, K is overwritten, and e becomes e - K A^-1 b; a failure can leave them partly so. When a pivot
/// has cancelled to less than 1e-12 of its diagonal entry, the solution must also meet the constraints to a
/// relative 1e-6. With m < 1 this is `SolvLinSystem`, or for `zeroRhs` a solution of zeros.
TESK_API int SolvQfemLcnts(int n, int kind, void* matrix, int zeroRhs, double** rhs, int m,
                           YsGenMatrix* constraints, int nrhs, double** e, double** x);
