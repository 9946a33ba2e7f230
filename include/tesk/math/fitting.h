// Least-squares fits and extrapolation in the plane.
#pragma once

#include "tesk/export.h"

/// Fits a line to `n` points (x, y) that start `stride` doubles apart: y against x when the points spread
/// more in x, else x against y. `first` and `second` get its ends at the least and greatest of that
/// coordinate; for two points, those points. With `mode` 2, `second` gets the difference of the ends instead;
/// with `mode` 1 never; with any other only for two points.
/// @return 0; 1 for fewer than two points, for two within `tolerance` of each other, and for more when n²
/// times the variance is within `tolerance` in both coordinates.
TESK_API int YkLinLS2D(const double* points, int n, int stride, int mode, double tolerance, double* first,
                       double* second);

/// Fits y = a + b cos t + c sin t to `n` values, and writes a, b and c.
/// @return the result of `YkMatSolv`, which is not 0 when fewer than three angles differ.
TESK_API int YkTrigLS(int n, const double* angles, const double* values, double* coefficients);

/// The value at `x` of the line through two pairs (x, y), or of the parabola through three. From
/// `YgFtrVersion` 1343 on, three points without a parabola give twice the second chord's value less the
/// first's, where an upright chord counts as 0.
/// @return 0; 1, with `*y` 0, for another `n` or for points that give no value.
TESK_API int YkExtrap2DPt(int n, const double* points, double x, double* y);
