// Lagrange multipliers by block elimination: A is eliminated in its band, which leaves the small system
// S lambda = e - K A^-1 b with the Schur complement S = -K A^-1 K^T.
#include "tesk/math/linear_systems.h"

#include "math/linear/band_elimination.h"
#include "math/linear/records.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <algorithm>
#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

/// So small that it only spares the work on entries that are zero in all but name.
constexpr double kNegligible = 1e-20;

/// A pivot below this share of its diagonal entry is mostly rounding error: A is singular without the
/// constraints. The solution is often right even so, and the constraints then tell.
constexpr double kCancelledShare = 1e-12;
constexpr double kConstraintTolerance = 1e-6;

class ConstrainedSystem {
public:
    ConstrainedSystem(const YsGenMatrix& constraints, int nrhs, double** e)
        : m_(constraints.nrows), n_(constraints.ncols), nrhs_(nrhs), k_(constraints.rows), e_(e)
    {
    }

    /// `rhs` is null for right sides of zeros.
    bool solve(YsGenMatrix& a, const double* const* rhs, double** x)
    {
        const int hb = halfBandwidthOf(a, kNegligible);
        const UpperBand factor(a, hb);
        OwnedMatrix columns;
        if (!prepare(factor, rhs) || !copyVectors(k_, m_, n_, columns)) return false;
        if (!eliminateFull(a, hb, kNegligible, {vectorsOf(columns.rows, m_), sides()})) return false;

        for (int c = 0; c < m_; ++c) {
            for (int k = 0; k < n_; ++k) {
                const double entry = std::exchange(k_[c][k], 0.0);
                if (std::abs(entry) < kNegligible) continue;
                const double multiplier = entry / factor.row(k)[0];
                subtractMultiple(k_[c] + k + 1, multiplier, factor.row(k) + 1, factor.reach(k));
                subtractFromConstraint(c, multiplier, k, columns.rows, 0);
            }
        }
        return finish(factor, columns.rows, x);
    }

    /// With A symmetric, the eliminated rows of K are the eliminated columns of K^T, and S is symmetric.
    bool solve(YsBndMatrix& a, const double* const* rhs, double** x)
    {
        const UpperBand factor(a);
        if (!prepare(factor, rhs)) return false;
        if (!eliminateSymmetric(factor, kNegligible, {vectorsOf(k_, m_), sides()})) return false;

        for (int c = 0; c < m_; ++c) {
            for (int k = 0; k < n_; ++k) {
                if (std::abs(k_[c][k]) < kNegligible) continue;
                subtractFromConstraint(c, k_[c][k] / factor.row(k)[0], k, k_, c);
            }
            for (int other = 0; other < c; ++other) schur_.rows[c][other] = schur_.rows[other][c];
        }
        return finish(factor, k_, x);
    }

private:
    Vectors sides() const { return vectorsOf(sides_.rows, nrhs_); }

    bool prepare(const UpperBand& a, const double* const* rhs)
    {
        givenDiagonal_ = allocate<double>(n_);
        if (!givenDiagonal_) return false;
        for (int i = 0; i < n_; ++i) givenDiagonal_[i] = a.row(i)[0];

        return copyVectors(rhs, nrhs_, n_, sides_) && copyVectors(nullptr, m_, m_, schur_) &&
               copyVectors(nullptr, nrhs_, m_, multipliers_) && copyVectors(k_, m_, n_, givenK_) &&
               copyVectors(e_, nrhs_, m_, givenE_);
    }

    /// Subtracts a multiple of row k of the eliminated K^T and b from row c of S, from `first` on, and of e.
    void subtractFromConstraint(int c, double multiplier, int k, const double* const* columns, int first)
    {
        for (int other = first; other < m_; ++other) schur_.rows[c][other] -= multiplier * columns[other][k];
        for (int r = 0; r < nrhs_; ++r) e_[r][c] -= multiplier * sides_.rows[r][k];
    }

    bool solveForMultipliers()
    {
        if (m_ > 1) return SolvFullMatSys(m_, &schur_, nrhs_, e_, multipliers_.rows) == kOk;

        const double pivot = schur_.rows[0][0];
        if (pivot == 0) return false;
        for (int r = 0; r < nrhs_; ++r) multipliers_.rows[r][0] = e_[r][0] / pivot;
        return true;
    }

    bool finish(const UpperBand& factor, const double* const* columns, double** x)
    {
        if (!solveForMultipliers()) return false;
        for (int r = 0; r < nrhs_; ++r)
            for (int i = 0; i < n_; ++i)
                sides_.rows[r][i] -=
                    sumOver(0, m_, [&](Index c) { return columns[c][i] * multipliers_.rows[r][c]; });
        return substituteBack(factor, sides(), x) && (!hasCancelledPivot(factor) || meetConstraints(x));
    }

    bool hasCancelledPivot(const UpperBand& factor) const
    {
        for (int i = 0; i < n_; ++i)
            if (std::abs(factor.row(i)[0]) < kCancelledShare * std::abs(givenDiagonal_[i])) return true;
        return false;
    }

    /// Relative to the whole solution, since a variable that is held at 0 has no size of its own.
    bool meetConstraints(const double* const* x) const
    {
        for (int r = 0; r < nrhs_; ++r) {
            const double size = largestMagnitude(x[r], n_);
            for (int c = 0; c < m_; ++c) {
                const double* const row = givenK_.rows[c];
                const double wanted = givenE_.rows[r][c];
                const double scale = largestMagnitude(row, n_) * size + std::abs(wanted);
                if (std::abs(dot(row, x[r], n_) - wanted) > kConstraintTolerance * scale) return false;
            }
        }
        return true;
    }

    int m_;
    int n_;
    int nrhs_;
    double** k_;
    double** e_;
    OwnedMatrix sides_;
    OwnedMatrix schur_;
    OwnedMatrix multipliers_;
    Block<double> givenDiagonal_;
    OwnedMatrix givenK_;
    OwnedMatrix givenE_;
};

} // namespace

int SolvQfemLcnts(int n, int kind, void* matrix, int zeroRhs, double** rhs, int m, YsGenMatrix* constraints,
                  int nrhs, double** e, double** x)
{
    if (!matrix || !x || n < 1 || nrhs < 1) return kFailure;
    if ((kind != kFullMatrix && kind != kSymmetricBand) || (zeroRhs != 0 && zeroRhs != 1)) return kFailure;

    if (m < 1) {
        if (!zeroRhs) return SolvLinSystem(kind, n, matrix, nrhs, rhs, x);
        for (double* solution : vectorsOf(x, nrhs)) std::fill_n(solution, n, 0.0);
        return kOk;
    }
    if ((!zeroRhs && !rhs) || !e || m >= n || !hasSize(constraints, m, n)) return kFailure;

    ConstrainedSystem system(*constraints, nrhs, e);
    const double* const* const sides = zeroRhs ? nullptr : rhs;
    if (kind == kFullMatrix) {
        auto* const full = static_cast<YsGenMatrix*>(matrix);
        return resultOf(hasSize(full, n, n) && system.solve(*full, sides, x));
    }
    auto* const band = static_cast<YsBndMatrix*>(matrix);
    return resultOf(hasSize(band, n, Index{band->ncols} - 1) && system.solve(*band, sides, x));
}
