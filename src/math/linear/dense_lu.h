// The two dense LU factorisations, with their outcomes told apart, and the substitution that follows them.
#pragma once

#include "math/linear/views.h"

namespace tesk::linear {

enum class LuOutcome { Factorised, PivotReplaced, Singular, Escaped, OutOfMemory };

/// `YkMatFullLuD`.
LuOutcome factoriseScaled(double* a, int n, int* order);

/// `YkMatFullPvtLuD`. It needs no memory.
LuOutcome factorisePlain(double* const* a, int n, int* order);

/// Replaces `y`, a right side in the order of the factors' rows, by the solution. Its first `leadingZeros`
/// values are known to be zero.
template <typename Rows>
void substitute(const Rows& lu, Index n, double* y, Index leadingZeros = 0)
{
    for (Index i = leadingZeros; i < n; ++i)
        y[i] -= dot(lu[i] + leadingZeros, y + leadingZeros, i - leadingZeros);
    for (Index i = n - 1; i >= 0; --i) y[i] = (y[i] - dot(lu[i] + i + 1, y + i + 1, n - i - 1)) / lu[i][i];
}

} // namespace tesk::linear
