// Elimination without pivoting inside a band, as the solvers on records share it.
#pragma once

#include "math/linear/views.h"
#include "tesk/math/matrices.h"

#include <initializer_list>
#include <span>

namespace tesk::linear {

/// What the solvers' `void*` points to.
enum MatrixKind { kFullMatrix, kSymmetricBand };

/// Vectors of one length, such as right sides.
using Vectors = std::span<double* const>;

inline Vectors vectorsOf(double* const* vectors, int count)
{
    return {vectors, static_cast<std::size_t>(count)};
}

/// The diagonal of a square record and the `hb` diagonals above it.
class UpperBand {
public:
    explicit UpperBand(const YsBndMatrix& band) : rows_(band.rows), n_(band.n), hb_(band.ncols - 1) {}
    UpperBand(const YsGenMatrix& full, int hb) : rows_(full.rows), n_(full.nrows), hb_(hb), isFull_(true) {}

    Index size() const { return n_; }

    /// Row i from the diagonal on, and how many values of the band follow the diagonal there.
    double* row(Index i) const { return rows_[i] + (isFull_ ? i : 0); }
    Index reach(Index i) const { return std::min(hb_, n_ - 1 - i); }

private:
    double* const* rows_;
    Index n_;
    Index hb_;
    bool isFull_ = false;
};

/// Each turns the matrix into its upper factor, and does the same row operations on the `carried` vectors.
/// An entry below `negligible` is not eliminated. @return false at a pivot of zero.
bool eliminateSymmetric(const UpperBand& a, double negligible, std::initializer_list<Vectors> carried);
bool eliminateFull(const YsGenMatrix& a, int hb, double negligible, std::initializer_list<Vectors> carried);

/// Solves with an upper factor, using up `sides`. @return whether the solutions are finite.
bool substituteBack(const UpperBand& factor, Vectors sides, double* const* x);

bool areFinite(Vectors vectors, Index length);

} // namespace tesk::linear
