// Orientation and in-circle tests in the plane whose sign is exact.
//
// A point is two doubles. The sign is exact unless a product overflows or underflows. The magnitude is only
// as good as it had to be to settle the sign. `ExactInit` must have run; `YkMathInit` sees to that.
#pragma once

#include "tesk/export.h"

/// The unit roundoff e = 2^-53, and the factor 2^27 + 1 that splits a double into two halves.
TESK_API double Ygepsilon;
TESK_API double Ygsplitter;

/// The relative error bounds of the orientation test's stages: (3 + 16e)e, (2 + 12e)e, (1 + 8e)e, (1 + 6e)e².
/// They belong to this library's staging, and do not suit another.
TESK_API double YgccwerrboundA;
TESK_API double YgccwerrboundB;
TESK_API double YgccwerrboundC;
TESK_API double YgccwerrboundD;

/// Likewise for the in-circle test: (10 + 96e)e, (4 + 48e)e, (6 + 72e)e².
TESK_API double YgiccerrboundA;
TESK_API double YgiccerrboundB;
TESK_API double YgiccerrboundC;

/// Sets the constants above.
TESK_API void ExactInit();

/// About twice the area of the triangle: positive when a, b, c turn counterclockwise, negative when they turn
/// clockwise, 0 when they are on a line.
TESK_API double ykcounterclockwise(const double* a, const double* b, const double* c);

/// Positive when `d` is inside the circle through a, b, c, negative when it is outside, 0 when it is on it.
/// The signs are reversed when a, b, c turn clockwise.
TESK_API double ykincircle(const double* a, const double* b, const double* c, const double* d);
