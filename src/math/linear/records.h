// Ownership and checks of the matrix records.
#pragma once

#include "tesk/math/matrices.h"

#include "math/linear/views.h"

namespace tesk::linear {

/// A record that frees what it holds at the end of its scope.
template <typename Record, int (*kFree)(Record*)>
struct Owned : Record {
    Owned() : Record{} {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { kFree(this); }
};

using OwnedMatrix = Owned<YsGenMatrix, YkGenMatFree>;
using OwnedBand = Owned<YsBndMatrix, YkBndMatFree>;

/// Whether the record is there, has values, and is of these sizes, which must not be empty.
inline bool hasSize(const YsGenMatrix* matrix, int nrows, int ncols)
{
    return matrix && matrix->rows && nrows >= 1 && matrix->nrows == nrows && matrix->ncols == ncols;
}

inline bool hasSize(const YsBndMatrix* band, int n, Index halfBandwidth)
{
    return band && band->rows && n >= 1 && halfBandwidth >= 0 && band->n == n &&
           band->ncols == halfBandwidth + 1;
}

/// Element (i, j) of a symmetric band, which must lie in the band.
inline double bandElement(const YsBndMatrix& band, Index i, Index j)
{
    return i <= j ? band.rows[i][j - i] : band.rows[j][i - j];
}

/// Allocates a copy of `nrows` vectors, or zeros for null.
inline bool copyVectors(const double* const* vectors, int nrows, int ncols, YsGenMatrix& copy)
{
    if (YkGenMatAlloc(nrows, ncols, &copy) != 0) return false;
    if (!vectors) return YkGenMatClear(&copy) == 0;
    for (int i = 0; i < nrows; ++i) std::copy_n(vectors[i], ncols, copy.rows[i]);
    return true;
}

/// How far from the diagonal a square matrix has entries that are not below `negligible`.
/// A row without any reaches to the last column.
int halfBandwidthOf(const YsGenMatrix& matrix, double negligible);

} // namespace tesk::linear
