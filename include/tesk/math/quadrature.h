// Gauss-Legendre integration of the host's functions.
//
// An integrand returns 0; any other result stops the integration and is returned, and what has been written
// by then is of no use. Limits may come in either order, which decides the sign.
#pragma once

#include "tesk/export.h"

using YkIntegrand1D = int (*)(void* data, double x, double* values);
using YkIntegrand2D = int (*)(void* data, double x, double y, double* value);

/// Integrates one value over [a, b] with `order` points: 4, 8 or 16. The 16 points and their weights differ
/// from the true ones by up to 4e-9, but together still integrate degree 31 to full precision.
/// @return 0; 3, with `*integral` 0, for another order.
TESK_API int YkGaussQuad1D(void* data, YkIntegrand1D integrand, double a, double b, int order,
                           double* integral);

/// `YkGaussQuad1D` over a rectangle, with `order` points along each axis.
TESK_API int YkGaussQuad2D(void* data, YkIntegrand2D integrand, double ax, double bx, double ay, double by,
                           int order, double* integral);

/// Integrates up to 11 `components` at once over equal `segments` of [a, b], with `points` points in each, or
/// 8 if that is fewer. The integrand's buffer starts out as zeros and is not cleared between calls.
/// @return 0; 1 for too many components, with nothing written; 1 for no points, with the integrals 0.
TESK_API int YkGQIntegral1D(void* data, YkIntegrand1D integrand, double a, double b, int segments, int points,
                            int components, double* integrals);
