// The first half of the Golub-Reinsch singular value decomposition.
#pragma once

#include "math/linear/views.h"

namespace tesk::linear {

/// An upper bidiagonal n x n matrix B. `above[j]` is B(j - 1, j), and `above[0]` is 0.
struct Bidiagonal {
    double* diagonal;
    double* above;
    Index n;
};

/// Factorises the m x n matrix `a` as U B V^T by Householder reflections; U replaces `a`.
/// @return false, with nothing changed, when memory runs out.
bool bidiagonalise(double* const* a, Index m, const Bidiagonal& b, double* const* v);

} // namespace tesk::linear
