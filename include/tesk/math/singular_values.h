// The singular value decomposition of a matrix of row pointers.
#pragma once

#include "tesk/export.h"

/// Decomposes an m x n matrix as U diag(w) V^T. U replaces `a`; `v` is n x n and receives V itself. The n
/// singular values are not negative and not sorted. Whatever is below 1e-12 counts as zero, however small
/// the whole matrix is.
/// @return 0; 1 with nothing changed for m < n, n < 1 or lack of memory; 1 with intermediate values when a
/// singular value has not converged after 29 sweeps, as happens with a NaN.
TESK_API int YkMatSvd(double** a, int m, int n, double* w, double** v);

/// The least-squares solution `x` of n values for the m values `b`, from the factors of `YkMatSvd`. Only a
/// singular value of exactly 0 is left out, so clear the small ones first for the solution of least norm.
/// @return 0; 1 for n < 1 or lack of memory.
TESK_API int YkMatSvdFBS(const double* const* u, const double* w, const double* const* v, int m, int n,
                         const double* b, double* x);
