// Comparisons that look past rounding.
//
// The tolerance is absolute: the float epsilon 1.1920929e-7 for floats, and 1e-12 for doubles unless it is
// given. A difference of exactly the tolerance counts neither as equal nor as greater, and a NaN as nothing.
// The answers are 1 or 0.
#pragma once

#include "tesk/export.h"

/// Whether `a` and `b` differ by less than the tolerance.
TESK_API int YkFloatEq(float a, float b);
TESK_API int YkDoubleEq(double a, double b);
TESK_API int YkDoubleEqTol(double a, double b, double tolerance);

/// Whether `a` is above `b` by more than the tolerance.
TESK_API int YkFloatGreaterThan(float a, float b);
TESK_API int YkDoubleGreaterThan(double a, double b);
TESK_API int YkDoubleGreaterThanTol(double a, double b, double tolerance);

/// Whether `a` is below `b` by more than the tolerance.
TESK_API int YkFloatLessThan(float a, float b);
TESK_API int YkDoubleLessThan(double a, double b);
TESK_API int YkDoubleLessThanTol(double a, double b, double tolerance);

/// Whether `a` is greater than `b`, or equal to it, in the senses above.
TESK_API int YkFloatGreaterThanEq(float a, float b);
TESK_API int YkDoubleGreaterThanEqTol(double a, double b, double tolerance);

/// Whether `a` is less than `b`, or equal to it, in the senses above.
TESK_API int YkFloatLessThanEq(float a, float b);
TESK_API int YkDoubleLessThanEqTol(double a, double b, double tolerance);

/// 0 when `a` lies more than `percent` per cent of |b| above or below `b`; else 1, also for a NaN.
TESK_API int YkNumCloseTo(double a, double b, double percent);

/// 1 or -1 for a value beyond the tolerance, else 0.
TESK_API float YkSignF(float value);
TESK_API double YkSignD(double value);
