// Gaussian elimination in panels of a few columns. A panel is eliminated on its own, and then applied to the
// rest of the matrix as one product. Each entry still takes its products one by one in the order of the
// pivots, so the factors are to the bit those of the unblocked methods, Crout's included.
#include "math/linear/dense_lu.h"

#include "math/linear/kernel.h"
#include "tools/memory/block.h"
#include "tools/system/escape_poll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tesk::linear {
namespace {

constexpr Index kPanelWidth = 8;
constexpr int kStepsBetweenEscapeChecks = 10000;
constexpr Index kNoPivot = -1;

/// The first largest entry of the column, if it is not tiny. Products with a zero multiplier are skipped.
struct PlainPivoting {
    static constexpr bool kSkipsZerosOfPivotRow = false;

    static Index choose(double* const* a, Index k, Index n)
    {
        Index best = k;
        double largest = std::abs(a[k][k]);
        for (Index i = k + 1; i < n; ++i) {
            if (!(std::abs(a[i][k]) > largest)) continue;
            largest = std::abs(a[i][k]);
            best = i;
        }
        return largest < kTiny ? kNoPivot : best;
    }

    static auto divisionBy(double pivot)
    {
        return [=](double value) { return value / pivot; };
    }

    static bool mustStop() { return pollEscape(); }
};

/// The last entry that is largest relative to its row of the input; a tiny one is replaced. Products with
/// any zero factor are skipped.
struct ScaledPivoting {
    static constexpr bool kSkipsZerosOfPivotRow = true;

    double* scales;
    bool hasReplacedPivot = false;

    Index choose(double* const* a, Index k, Index n)
    {
        Index best = k;
        double largest = 0;
        for (Index i = k; i < n; ++i) {
            const double merit = std::abs(a[i][k]) * scales[i];
            if (!(merit >= largest)) continue;
            largest = merit;
            best = i;
        }
        std::swap(scales[k], scales[best]);
        if (std::abs(a[best][k]) <= kTiny) {
            a[best][k] = kTiny;
            hasReplacedPivot = true;
        }
        return best;
    }

    static auto divisionBy(double pivot)
    {
        return [reciprocal = 1 / pivot](double value) { return value * reciprocal; };
    }

    static bool mustStop() { return false; }
};

template <typename Pivoting>
class Elimination {
public:
    Elimination(double* const* a, Index n, int* order, Pivoting& pivoting)
        : a_(a), n_(n), order_(order), pivoting_(pivoting)
    {
    }

    LuOutcome run()
    {
        for (Index first = 0; first < n_; first += kPanelWidth) {
            Panel panel{first, std::min(first + kPanelWidth, n_), first};
            const LuOutcome outcome = eliminate(panel);
            if (panel.end < n_) applyToRest(panel);
            if (outcome != LuOutcome::Factorised) return outcome;
        }
        return LuOutcome::Factorised;
    }

private:
    struct Panel {
        Index first;
        Index end;
        Index eliminatedEnd;

        /// The kernel cannot skip a product, which would show in the time that a sparse matrix takes, in the
        /// sign of a zero, and next to an infinity.
        bool hasProductsToSkip = false;
    };

    LuOutcome eliminate(Panel& panel)
    {
        for (Index k = panel.first; k < panel.end; ++k) {
            const Index pivotRow = pivoting_.choose(a_, k, n_);
            if (pivotRow == kNoPivot) return LuOutcome::Singular;
            if (pivotRow != k) {
                std::swap_ranges(a_[k], a_[k] + n_, a_[pivotRow]);
                std::swap(order_[k], order_[pivotRow]);
            }
            if (!eliminateColumn(panel, k)) return LuOutcome::Escaped;
            ++panel.eliminatedEnd;
        }
        return LuOutcome::Factorised;
    }

    bool eliminateColumn(Panel& panel, Index k)
    {
        const double* const pivotRow = a_[k];
        const auto divide = Pivoting::divisionBy(pivotRow[k]);
        for (Index i = k + 1; i < n_; ++i) {
            double* const row = a_[i];
            const double multiplier = row[k] = divide(row[k]);
            if (multiplier == 0) {
                panel.hasProductsToSkip = true;
                continue;
            }
            subtractPivotRow(row, multiplier, pivotRow, k + 1, panel.end);
            if (Pivoting::mustStop()) return false;
        }
        return true;
    }

    void applyToRest(Panel& panel)
    {
        for (Index k = panel.first; k < panel.eliminatedEnd; ++k) {
            applyToRows(panel, k, k + 1, k);
            if (Pivoting::kSkipsZerosOfPivotRow && std::count(a_[k] + panel.end, a_[k] + n_, 0.0) > 0)
                panel.hasProductsToSkip = true;
        }
        applyToRows(panel, panel.eliminatedEnd, n_, panel.eliminatedEnd);
    }

    /// Applies the panel's pivots before `pivotEnd` to the columns right of it.
    void applyToRows(const Panel& panel, Index firstRow, Index rowEnd, Index pivotEnd)
    {
        if (!panel.hasProductsToSkip) {
            return subtractProduct({a_ + firstRow, panel.end}, {a_ + firstRow, panel.first},
                                   {a_ + panel.first, panel.end},
                                   {rowEnd - firstRow, n_ - panel.end, pivotEnd - panel.first});
        }
        for (Index i = firstRow; i < rowEnd; ++i)
            for (Index k = panel.first; k < pivotEnd; ++k)
                if (a_[i][k] != 0) subtractPivotRow(a_[i], a_[i][k], a_[k], panel.end, n_);
    }

    static void subtractPivotRow(double* row, double multiplier, const double* pivotRow, Index first,
                                 Index end)
    {
        for (Index j = first; j < end; ++j)
            if (!Pivoting::kSkipsZerosOfPivotRow || pivotRow[j] != 0) row[j] -= multiplier * pivotRow[j];
    }

    double* const* a_;
    Index n_;
    int* order_;
    Pivoting& pivoting_;
};

} // namespace

LuOutcome factoriseScaled(double* a, int n, int* order)
{
    const Block<double*> rows = allocate<double*>(n);
    const Block<double> scales = rows ? allocate<double>(n) : nullptr;
    if (!scales) return LuOutcome::OutOfMemory;

    std::iota(order, order + n, 0);
    for (Index i = 0; i < n; ++i) {
        rows[i] = a + i * n;
        const double largest = largestMagnitude(rows[i], n);
        if (largest < kTiny) return LuOutcome::Singular;
        scales[i] = 1 / largest;
    }
    ScaledPivoting pivoting{scales.get()};
    Elimination(rows.get(), n, order, pivoting).run();
    return pivoting.hasReplacedPivot ? LuOutcome::PivotReplaced : LuOutcome::Factorised;
}

LuOutcome factorisePlain(double* const* a, int n, int* order)
{
    const EscapeBracket bracket(kStepsBetweenEscapeChecks);
    if (n < 1) return LuOutcome::Singular;

    std::iota(order, order + n, 0);
    PlainPivoting pivoting;
    return Elimination(a, n, order, pivoting).run();
}

} // namespace tesk::linear
