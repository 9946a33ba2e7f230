// Circular and hyperbolic functions that report a pole or a domain error instead of producing an infinity.
//
// Angles are in radians. An argument within 1e-12 of a pole or of a domain's end counts as that point.
// A result of 0 means that `*value` was written; 1 that the function has no value there, and `*value` stays.
#pragma once

#include "tesk/export.h"

/// The angle of the vector (x, y), in [0, 2π). A coordinate within 1e-12 of zero counts as zero.
TESK_API void YkAtan(double y, double x, double* angle);

/// `YkAtan`, but with `x` positive a `y` down to `-tolerance` gives a small negative angle, not one near 2π.
TESK_API void YkAtanTol(double y, double x, double tolerance, double* angle);

/// The angle of the vector (x, y), in (-π, π]; 0 when both coordinates are within 1e-12 of zero.
TESK_API void YkAtan2(double y, double x, double* angle);

/// Both have poles at the odd multiples of π/2.
TESK_API int YkTan(double x, double* value);
TESK_API int YkSec(double x, double* value);

/// Both have poles at the multiples of π.
TESK_API int YkCot(double x, double* value);
TESK_API int YkCsc(double x, double* value);

/// Both need |x| <= 1.
TESK_API int YkAcos(double x, double* value);
TESK_API int YkAsin(double x, double* value);

/// Both need |x| >= 1.
TESK_API int YkAsec(double x, double* value);
TESK_API int YkAcsc(double x, double* value);

/// Both are defined everywhere. `YkAcot` gives an angle from 0 to π.
TESK_API int YkAcot(double x, double* value);
TESK_API int YkSech(double x, double* value);

/// All three have a pole at 0.
TESK_API int YkCsch(double x, double* value);
TESK_API int YkCoth(double x, double* value);
TESK_API int YkAcsch(double x, double* value);

/// Defined everywhere, and odd: `-x` gives minus the value for `x`.
TESK_API int YkAsinh(double x, double* value);

/// Needs x >= 1.
TESK_API int YkAcosh(double x, double* value);

/// Needs |x| < 1.
TESK_API int YkAtanh(double x, double* value);

/// Needs |x| > 1.
TESK_API int YkAcoth(double x, double* value);

/// Needs 0 < x <= 1.
TESK_API int YkAsech(double x, double* value);
