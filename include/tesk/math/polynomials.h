// The real roots of polynomials up to degree four, in closed form.
//
// `tolerance` opens a window about zero for the discriminant, within which close roots, real or complex, are
// reported as one multiple root. The window is `tolerance` squared; for cubics and quartics 0.01 when the
// tolerance is 1 or more. It is absolute, so scale a problem whose roots are far from order one.
// Roots are not sorted, but their order is the same from one version to the next.
#pragma once

#include "tesk/export.h"

/// Solves the polynomial with `degree + 1` coefficients, the constant first. Leading ones that are zero or
/// below `tolerance` are dropped. `roots` needs room for `degree` values, or four.
/// @return 0, also when `*count` is 0; 1 when the degree that is left is not 1 to 4.
TESK_API int YkPolyEqnSolv(double tolerance, int degree, const double* coefficients, int* count,
                           double* roots);

/// Solves a3 x³ + a2 x² + a1 x + a0, as a quadratic when |a3| is below 1e-10. Three roots of a cubic come as
/// the largest, the smallest and the middle one; of two, the simple one comes first.
/// @return how many of the three `multiplicities` and `roots` were written.
TESK_API int YkPolyEqn3Solv(double a3, double a2, double a1, double a0, double tolerance, int* multiplicities,
                            double* roots);

/// Solves a4 x⁴ + ... + a0 as two quadratic factors, so a root that they share is listed twice; as a cubic
/// when |a4| is below 1e-12 of the largest coefficient. @return how many of the four `roots` were written.
TESK_API int YkPolyEqn4Solv(double a4, double a3, double a2, double a1, double a0, double tolerance,
                            int* multiplicities, double* roots);
