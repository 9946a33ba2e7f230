// LU factorisations of dense square matrices, and what is computed with them.
//
// Both factorisations overwrite the matrix with U and, below the diagonal, the unit lower factor L. They
// fill `order` so that row i of the factors comes from row `order[i]` of the input. Every threshold is
// absolute, so scale a system whose entries are anywhere near 1e-12. A size below 1 fails like lack of
// memory.
#pragma once

#include "tesk/export.h"

/// Factorises a flat matrix by Crout's method, with scratch of about eleven values for each row.
/// The pivot is the entry that is largest relative to its row of the input, and the last such one.
/// @return 0; 1 with `a` unchanged when a whole row is below 1e-12 or memory runs out; 2 when a pivot of
/// 1e-12 or less was replaced by 1e-12, so that the factors are not those of `a`.
TESK_API int YkMatFullLuD(double* a, int n, int* order);

/// Replaces `b` by the solution, given the factors from `YkMatFullLuD`.
/// @return 0; 1 with `b` unchanged when a diagonal entry is below 1e-12 or memory runs out.
TESK_API int YkMatFullFBS(int n, const double* lu, const int* order, double* b);

/// Solves a flat system by `YkMatFullLuD`, whatever `method` is. `b` and `x` hold n rows of `nrhs` values.
/// @return 0; otherwise 1 or 2 as `YkMatFullLuD` does, and `x` is not written.
TESK_API int YkMatSolv(int n, int method, const double* a, int nrhs, const double* b, double* x);

/// Factorises a matrix of row pointers. The pivot is the largest entry of its column, and the first such
/// one. The work lies between `YkEscStart` and `YkEscEnd`, and each multiplier that is not zero counts as a
/// step towards `YkEscCheck`; so this and the three routines built on it are for one thread at a time.
/// The rows must be distinct and must not overlap.
/// @return 0; 1 for a pivot below 1e-12 or an escape, and `a` is then partly eliminated.
TESK_API int YkMatFullPvtLuD(double** a, int n, int* order);

/// Replaces `b` by the solution, given the factors from `YkMatFullPvtLuD`. @return 0; 1 for lack of memory.
TESK_API int YkMatFullPvtFBS(int n, const double* const* lu, const int* order, double* b);

/// Replaces `a` by its inverse. As in `YkMatFullPvtLuD`, the rows must be distinct and must not overlap.
/// @return 0; 1 for lack of memory; 1 with `a` partly eliminated when `YkMatFullPvtLuD` fails.
TESK_API int YkMatGetInv(double** a, int n);

/// The determinant of n - 1 rows of n values without column `skip`; exactly 0 when a pivot is below 1e-12
/// or `YkMatFullPvtLuD` stops for an escape. @return 0; 2 for lack of memory or n below 2, and
/// `*determinant` is then not written.
TESK_API int YkMatGetDet(const double* const* a, int n, int skip, double* determinant);

/// The n values orthogonal to n - 1 rows: `v[i]` is the determinant without column i, negated when i + n
/// is odd. @return 0, also for n below 1; 1 when `YkMatGetDet` fails.
TESK_API int YkMatGetNullVec(const double* const* a, int n, double* v);

/// Solves a flat 2 x 2 system. Row 0 is the pivot row unless its first entry is within `tolerance` of zero
/// or 1e12 times smaller than that of row 1; in the latter case it is still tried when row 1 fails.
/// @return 0; 1 with `x` unwritten when a pivot is within `tolerance` of zero.
TESK_API int YkMatSolv2D(const double* a, const double* b, double tolerance, double* x);

/// Solves three equations, each three coefficients and a right side, by Cramer's rule. A determinant counts
/// as zero below 1e-12 times the square of the coefficients' mean magnitude, or below 1e-12.
/// @return 0; for a singular system `x[0]` is its numerator, and the result 1 when that is zero too, else 2.
TESK_API int YkMatSolv3D(const double* row0, const double* row1, const double* row2, double* x);
