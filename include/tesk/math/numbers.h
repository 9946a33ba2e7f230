// Rounding, wrapping, fractions, random numbers and binomial coefficients.
#pragma once

#include "tesk/export.h"

/// Moves `*value` into [low, high] by whole periods of `high - low`; a value at either end stays there.
/// Nothing happens when `high <= low`, or when the value or the period is not finite.
TESK_API void YkBoundNumber(double low, double high, double* value);

/// `x` rounded to a multiple of `step`; `x` itself for a step of 1e-12 or less.
/// - `mode` 0: to the nearest, halves away from zero. From `YgFtrVersion` 2210 on, so does a value that falls
///   short of the half by up to `tolerance / 10000`.
/// - `mode` above 0: away from zero, unless the multiple toward zero is within `tolerance`.
/// - `mode` below 0: toward zero, unless the multiple away from zero is within `tolerance`.
TESK_API double YkRoundNumber(double x, double step, double tolerance, int mode);

/// Rounds a length in millimetres to one that reads well in inches: from sixty-fourths for the shortest to
/// whole inches above 100. 3/64 inch becomes 0.05 inch, and a length of up to 1/32 inch stays as it is.
TESK_API void YkRoundInch(double* millimetres);

/// Finds a fraction for |x| by its continued fraction: the sign is dropped. It ends at the first convergent
/// within `tolerance` of `x`, or when the remainder is below `tolerance`; for a negative `x` only the latter.
/// @return 0; 1, with nothing written, after 38 terms or when a term or convergent does not fit an int.
TESK_API int YkDbl2Rat(double tolerance, double x, int* numerator, int* denominator);

/// One of 32768 evenly spaced values from 0 to 1, from the C runtime's `rand`.
TESK_API double YkRand();

/// Seeds the C runtime's generator.
TESK_API void YkRandSeed(unsigned seed);

/// The index after (`direction` 1) or before (-1) `index`, going round `n` indices when `closed` is set and
/// `n + 1` otherwise. @return `index` itself when `n` is 1; -1 for another direction or no indices.
TESK_API int UpdateIdx(int n, int direction, int index, int closed);

/// The sum of `count` values, wrapping around at 32 bits.
TESK_API int AddInts(int count, const int* values);

/// Moves `count` values by `offset` places, up or down. The array must reach that far.
TESK_API void slideDbl(int count, int offset, double* values);

/// Writes the `n + 1` binomial coefficients of degree `n`; nothing when `n` is negative.
TESK_API void YkGetBinomCoef(int n, double* row);
