// Solvers for flat band matrices of n rows and half-bandwidth hb, in one of two layouts:
//
//   centred   rows of 2 hb + 1 values; a(i, j) is at position j - i + hb of row i
//   pivoted   rows of 2 hb + extra + 1 values; a(i, j) is at position j - max(0, i - hb) of row i
//
// Positions that lie outside the matrix are never used. `extra` is room for what row exchanges fill in: it
// has to be zero on entry, and at least hb wide for the factors to be right. Thresholds are absolute.
#pragma once

#include "tesk/export.h"

/// Factorises a centred band in place into a unit lower and an upper factor, without pivoting.
/// @return 0; 1 for a negative `hb`; 1 with `a` partly factorised for a pivot of 1e-9 or less.
TESK_API int YkMatLuD(double* a, int n, int hb);

/// Solves with the factors from `YkMatLuD`. `b` is left holding the forward-substituted vector. @return 0.
TESK_API int YkMatBandFBS(const double* lu, int n, int hb, double* b, double* x);

/// Factorises a pivoted band in place. `pivots[k]` is the row exchanged with row k, for k below n - 1.
/// @return 0; 1 for a negative `hb` or `extra`; 1 with `a` partly factorised for a pivot below 1e-12.
TESK_API int YkMatBandPvtLuD(double* a, int* pivots, int n, int hb, int extra);

/// Replaces `b` by the solution, given the factors from `YkMatBandPvtLuD` and the same sizes. @return 0.
TESK_API int YkMatBandPvtFBS(const double* lu, const int* pivots, double* b, int n, int hb, int extra);

/// Turns a centred band into a pivoted one with `extra` = hb, which takes n (3 hb + 1) values: in place when
/// `copy` is 0, else in a new block `*out` that the caller frees with `YkMemFree`.
/// @return 0; 1 for a negative `hb` or a missing `out`; 1 after printing "Memory Error" for lack of memory,
/// and `*out` is then as it was.
TESK_API int YkMatBandGetPvt(double* band, int n, int hb, int copy, double** out);

/// Forms the matrix of the normal equations of a least-squares problem in n variables. Observation k has
/// the hb + 1 values from `values[k * (hb + 1)]` on as the coefficients of the variables from `offsets[k]`
/// on; variable j is in exactly the observations `ranges[2 * j]` to `ranges[2 * j + 1]`.
/// The result has the half-bandwidth min(hb, n - 1), and is centred unless `pivoted` asks for the layout of
/// `YkMatBandGetPvt`. It goes into `*band`, or when that is null into a new block that the caller owns.
/// @return 0; 1 for no observations, no variables, a negative `hb` or lack of memory.
TESK_API int YkMatBandGetLS(int pivoted, int observations, int n, int hb, const double* values,
                            const int* offsets, const int* ranges, double** band);

/// Solves a tridiagonal system for `nrhs` right sides at once, without pivoting.
/// Row i of `abc` holds a(i, i-1), a(i, i), a(i, i+1); `b` and `x` hold n rows of `nrhs` values.
/// @return 0; 1 when a pivot is below 1e-12 or memory runs out, and `x` is then partly written.
TESK_API int YkMatSolvTriDag(int n, const double* abc, int nrhs, const double* b, double* x);
