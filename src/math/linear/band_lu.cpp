/*
 * Factorises and solves banded linear systems stored by rows. YkMatLuD keeps the row order and
 * prepares the factors for YkMatBandFBS; YkMatBandPvtLuD exchanges rows and records them for
 * YkMatBandPvtFBS, which needs the same hb and extra. Both factorisations overwrite the matrix
 * with L and U, leaving out the unit diagonal of L. YkMatSolvTriDag does both steps at once for
 * three diagonals and leaves its matrix unchanged.
 */
#include "tesk/math/band_solvers.h"

#include "math/linear/views.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

/// Stricter than `kTiny`, since without row exchanges a small pivot means large multipliers.
constexpr double kTinyUnexchangedPivot = 1e-9;

/// The indices of an n x n matrix that are at most `reach` from a given one.
struct Neighbours {
    Index n;
    Index reach;

    Index first(Index i) const { return std::max<Index>(0, i - reach); }
    Index end(Index i) const { return std::min(n, i + reach + 1); }
};

/// Each row of a centred band starts one column later, so that (i, j) is linear in both.
template <typename Value>
Flat<Value> centred(Value* values, Index hb)
{
    // With hb = 1, entry (2, 1) is at 1 + 2 * 2 + 1 = 6, the first slot of row 2 in rows of three.
    return {values + hb, 2 * hb};
}

template <typename Value>
struct PivotedBand {
    Value* values;
    Index hb;
    Index extra;

    Value& operator()(Index i, Index j) const
    {
        // Rows up to hb start at column 0 and later ones at column i - hb. An exchange can bring
        // up a row from hb below, so U may reach hb + extra columns past the diagonal.
        return values[i * (2 * hb + extra + 1) + j - std::max<Index>(0, i - hb)];
    }
};

Index firstLargestInColumn(const PivotedBand<double>& a, Index k, Index rowEnd)
{
    Index best = k;
    // The strict comparison keeps the earlier row on a tie, which avoids a needless exchange.
    for (Index i = k + 1; i < rowEnd; ++i)
        if (std::abs(a(i, k)) > std::abs(a(best, k))) best = i;
    return best;
}

} // namespace

// Doolittle's method: row k of U, then column k of L.
int YkMatLuD(double* a, int n, int hb)
{
    if (hb < 0) return kFailure;

    const Flat<double> lu = centred(a, hb);
    const Neighbours band{n, hb};
    const auto reduce = [&](Index i, Index j) {
        // The sum starts at the first index that lies in the band of both row i and column j, and
        // uses only finished entries of L and U.
        return lu(i, j) - sumOver(band.first(std::max(i, j)), std::min(i, j),
                                  [&](Index m) { return lu(i, m) * lu(m, j); });
    };
    for (Index k = 0; k < n; ++k) {
        for (Index j = k; j < band.end(k); ++j) lu(k, j) = reduce(k, j);
        if (std::abs(lu(k, k)) <= kTinyUnexchangedPivot) return kFailure;
        for (Index i = k + 1; i < band.end(k); ++i) lu(i, k) = reduce(i, k) / lu(k, k);
    }
    return kOk;
}

int YkMatBandFBS(const double* lu, int n, int hb, double* b, double* x)
{
    const Flat<const double> factors = centred(lu, hb);
    const Neighbours band{n, hb};
    const auto reduce = [&](Index k, Index first, Index end) {
        return b[k] - dot(factors[k] + first, x + first, end - first);
    };
    // The forward result goes to b as well, because the backward pass reads it from there; the
    // caller's right side is lost.
    for (Index k = 0; k < n; ++k) b[k] = x[k] = reduce(k, band.first(k), k);
    for (Index k = Index{n} - 1; k >= 0; --k) x[k] = reduce(k, k + 1, band.end(k)) / factors(k, k);
    return kOk;
}

int YkMatBandPvtLuD(double* a, int* pivots, int n, int hb, int extra)
{
    if (hb < 0 || extra < 0) return kFailure;

    const PivotedBand<double> lu{a, hb, extra};
    const Neighbours lower{n, hb};
    const Neighbours upper{n, Index{hb} + extra};
    for (Index k = 0; k < n; ++k) {
        const Index pivotRow = firstLargestInColumn(lu, k, lower.end(k));
        if (std::abs(lu(pivotRow, k)) < kTiny) return kFailure;
        // The last pivot is tested too, but has no rows below it, so pivots needs only n - 1
        // entries.
        if (k == n - 1) break;

        pivots[k] = static_cast<int>(pivotRow);
        double* const pivot = &lu(k, k);
        const Index length = upper.end(k) - k;
        // Only columns from k on are exchanged. Multipliers of earlier columns stay where they
        // are, so the solver must apply each exchange just before that column's elimination.
        if (pivotRow != k) std::swap_ranges(pivot, pivot + length, &lu(pivotRow, k));
        for (Index i = k + 1; i < lower.end(k); ++i) {
            double* const row = &lu(i, k);
            row[0] /= pivot[0];
            subtractMultiple(row + 1, row[0], pivot + 1, length - 1);
        }
    }
    return kOk;
}

int YkMatBandPvtFBS(const double* lu, const int* pivots, double* b, int n, int hb, int extra)
{
    const PivotedBand<const double> factors{lu, hb, extra};
    const Neighbours lower{n, hb};
    const Neighbours upper{n, Index{hb} + extra};
    for (Index k = 0; k + 1 < n; ++k) {
        std::swap(b[k], b[pivots[k]]);
        for (Index i = k + 1; i < lower.end(k); ++i) b[i] -= factors(i, k) * b[k];
    }
    // Works by columns: once b[k] is final, its share is taken from the rows above, and b ends as
    // the solution.
    for (Index k = Index{n} - 1; k >= 0; --k) {
        b[k] /= factors(k, k);
        for (Index i = upper.first(k); i < k; ++i) b[i] -= factors(i, k) * b[k];
    }
    return kOk;
}

// The Thomas algorithm.
int YkMatSolvTriDag(int n, const double* abc, int nrhs, const double* b, double* x)
{
    enum Diagonal { kBelow, kMain, kAbove, kDiagonals };
    const Flat<const double> a{abc, kDiagonals};
    const Flat<const double> sides{b, nrhs};
    const Flat<double> solutions{x, nrhs};
    const Block<double> ratios = allocate<double>(n);
    if (!ratios) return kFailure;

    for (Index i = 0; i < n; ++i) {
        // For rows (2, 1) and (1, 2) with right sides 3 and 3, the ratio is 0.5 and the second
        // pivot 1.5; the forward values 1.5 and 1 then become 1 and 1.
        const double pivot = i == 0 ? a(i, kMain) : a(i, kMain) - a(i, kBelow) * ratios[i - 1];
        if (std::abs(pivot) < kTiny) return kFailure;
        if (i + 1 < n) ratios[i] = a(i, kAbove) / pivot;
        for (Index r = 0; r < nrhs; ++r)
            solutions(i, r) =
                (i == 0 ? sides(i, r) : sides(i, r) - a(i, kBelow) * solutions(i - 1, r)) / pivot;
    }
    for (Index i = n - 2; i >= 0; --i) subtractMultiple(solutions[i], ratios[i], solutions[i + 1], nrhs);
    return kOk;
}
