// Gaussian elimination in panels of a few columns. A panel is eliminated on its own, and then applied to the
// rest of the matrix as one product. The plain elimination subtracts each product from its entry as it
// comes; Crout's method adds an entry's products, in the order of the pivots, to a sum of the entry's own,
// and subtracts that sum once the entry's column or row is reached. So the factors are to the bit those of
// the unblocked methods.
#include "math/linear/dense_lu.h"

#include "math/linear/kernel.h"
#include "platform/compiler.h"
#include "tools/memory/block.h"
#include "tools/system/escape_poll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>

namespace tesk::linear {
namespace {

constexpr Index kPanelWidth = 8;
constexpr int kStepsBetweenEscapeChecks = 10000;
constexpr Index kNoPivot = -1;

/// The largest order whose scratch is on the stack, where it takes about 9 KB.
constexpr int kLargestOnStack = 32;

/// The first largest entry of the column, if it is not tiny. Products with a zero multiplier are skipped.
struct PlainPivoting {
    static constexpr bool kSkipsZerosOfPivotRow = false;
    static constexpr bool kSumsFirst = false;

    static Index choose(double* const* a, double* const* /*sums*/, Index k, Index n)
    {
        // Two passes: carrying the index along would make the row swap wait for the last comparison.
        double largest = std::abs(a[k][k]);
        for (Index i = k + 1; i < n; ++i) largest = std::max(largest, std::abs(a[i][k]));
        Index best = k;
        while (!std::isnan(largest) && std::abs(a[best][k]) != largest) ++best;
        return largest < kTiny ? kNoPivot : best;
    }

    static auto divisionBy(double pivot)
    {
        return [=](double value) { return value / pivot; };
    }

    static bool mustStopAfter(Index steps) { return pollEscape(static_cast<int>(steps)); }
};

/// The last entry that is largest relative to its row of the input; a tiny one is replaced. Products with
/// any zero factor are skipped.
struct ScaledPivoting {
    static constexpr bool kSkipsZerosOfPivotRow = true;
    static constexpr bool kSumsFirst = true;

    double* scales;
    bool hasReplacedPivot = false;

    /// Subtracts each entry's sum on the way.
    Index choose(double* const* a, double* const* sums, Index k, Index n)
    {
        Index best = k;
        double largest = 0;
        for (Index i = k; i < n; ++i) {
            const double merit = std::abs(a[i][k] -= sums[i][k]) * scales[i];
            // Selected rather than branched to: where the largest is found is hard to predict.
            const bool isLargest = merit >= largest; // not for a NaN
            largest = isLargest ? merit : largest;
            best = isLargest ? i : best;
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

    static bool mustStopAfter(Index /*steps*/) { return false; }
};

/// `sums` is null where the products go straight into their entries, and else has room for a sum for each
/// entry, zero in the columns of the first panel: the first panel stores the sums of the other columns.
template <typename Pivoting>
class Elimination {
public:
    Elimination(double* const* a, double** sums, Index n, int* order, Pivoting& pivoting)
        : a_(a), sums_(sums), n_(n), order_(order), pivoting_(pivoting)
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
            const Index pivotRow = pivoting_.choose(a_, sums_, k, n_);
            if (pivotRow == kNoPivot) return LuOutcome::Singular;
            if (pivotRow != k) exchangeRows(k, pivotRow);
            settle(k, k + 1, panel.end);
            const Index steps = eliminateColumn(k, panel.end - k - 1);
            panel.hasProductsToSkip |= steps < n_ - k - 1;
            ++panel.eliminatedEnd;
            if (Pivoting::mustStopAfter(steps)) return LuOutcome::Escaped;
        }
        return LuOutcome::Factorised;
    }

    void exchangeRows(Index k, Index other)
    {
        std::swap_ranges(a_[k], a_[k] + n_, a_[other]);
        if (Pivoting::kSumsFirst) std::swap(sums_[k], sums_[other]); // our own, unlike the rows of `a`
        std::swap(order_[k], order_[other]);
    }

    /// Subtracts the complete sums of row i from its entries `first` to `end`.
    void settle(Index i, Index first, Index end)
    {
        if (!Pivoting::kSumsFirst) return;
        double* TESK_RESTRICT const entries = a_[i];
        const double* TESK_RESTRICT const sums = sums_[i];
        for (Index j = first; j < end; ++j) entries[j] -= sums[j];
    }

    /// Eliminates below pivot k as far as the panel reaches. @return how many multipliers are not zero.
    /// The rows are so short that it pays to unroll them, and so to have one instance for each length.
    template <Index kLength = kPanelWidth - 1>
    Index eliminateColumn(Index k, Index length)
    {
        if constexpr (kLength > 0)
            if (length < kLength) return eliminateColumn<kLength - 1>(k, length);

        const auto divide = Pivoting::divisionBy(a_[k][k]);
        std::array<double, kLength> pivotRow;
        std::copy_n(a_[k] + k + 1, kLength, pivotRow.begin());
        const bool skipsZeros = skipsPartOf(pivotRow.data(), kLength);

        Index steps = 0;
        for (Index i = k + 1; i < n_; ++i) {
            const double multiplier = a_[i][k] = divide(a_[i][k]);
            if (multiplier == 0) continue;
            applyPivotRow(target(i) + k + 1, multiplier, pivotRow.data(), kLength, skipsZeros);
            ++steps;
        }
        return steps;
    }

    void applyToRest(Panel& panel)
    {
        for (Index k = panel.first; k < panel.eliminatedEnd; ++k) {
            applyToRows(panel, k, k + 1, k);
            settle(k, panel.end, n_);
            panel.hasProductsToSkip |= skipsPartOf(a_[k] + panel.end, n_ - panel.end);
        }
        applyToRows(panel, panel.eliminatedEnd, n_, panel.eliminatedEnd);
    }

    /// Applies the panel's pivots before `pivotEnd` to the columns right of it.
    void applyToRows(const Panel& panel, Index firstRow, Index rowEnd, Index pivotEnd)
    {
        if (!panel.hasProductsToSkip) {
            const WindowProduct product{.c = {targets(firstRow), panel.end},
                                        .a = {a_ + firstRow, panel.first},
                                        .b = {a_ + panel.first, panel.end},
                                        .rows = rowEnd - firstRow,
                                        .columns = n_ - panel.end,
                                        .depth = pivotEnd - panel.first};
            if (!Pivoting::kSumsFirst) return subtractProduct(product);
            return panel.first == 0 ? storeProduct(product) : addProduct(product);
        }
        if (Pivoting::kSumsFirst && panel.first == 0)
            for (Index i = firstRow; i < rowEnd; ++i) std::fill(sums_[i] + panel.end, sums_[i] + n_, 0.0);
        for (Index i = firstRow; i < rowEnd; ++i)
            for (Index k = panel.first; k < pivotEnd; ++k)
                if (a_[i][k] != 0)
                    applyPivotRow(target(i) + panel.end, a_[i][k], a_[k] + panel.end, n_ - panel.end,
                                  Pivoting::kSkipsZerosOfPivotRow);
    }

    static bool skipsPartOf(const double* pivotRow, Index length)
    {
        return Pivoting::kSkipsZerosOfPivotRow && std::count(pivotRow, pivotRow + length, 0.0) > 0;
    }

    /// Adds the products to the sums, or subtracts them from the entries. The targets are in a row other than
    /// the pivot row, so that the loop without skipped products compiles to vector code.
    static void applyPivotRow(double* TESK_RESTRICT targets, double multiplier,
                              const double* TESK_RESTRICT pivotRow, Index length, bool skipsZeros)
    {
        const auto apply = [&](Index j) {
            if (Pivoting::kSumsFirst)
                targets[j] += multiplier * pivotRow[j];
            else
                targets[j] -= multiplier * pivotRow[j];
        };
        if (skipsZeros) {
            for (Index j = 0; j < length; ++j)
                if (pivotRow[j] != 0) apply(j);
        } else {
            for (Index j = 0; j < length; ++j) apply(j);
        }
    }

    /// Where the products of row i go.
    double* target(Index i) const { return Pivoting::kSumsFirst ? sums_[i] : a_[i]; }
    double* const* targets(Index firstRow) const { return (Pivoting::kSumsFirst ? sums_ : a_) + firstRow; }

    double* const* a_;
    double** sums_;
    Index n_;
    int* order_;
    Pivoting& pivoting_;
};

/// `rows` has room for 2n pointers, `scales` for n values and `sums` for n x n.
LuOutcome factoriseScaledIn(double* a, int n, int* order, double** rows, double* scales, double* sums)
{
    std::iota(order, order + n, 0);
    double** const sumRows = rows + n;
    for (Index i = 0; i < n; ++i) {
        rows[i] = a + i * n;
        sumRows[i] = sums + i * n;
        if (n >= kPanelWidth)
            std::fill_n(sumRows[i], kPanelWidth, 0.0); // of a fixed length, which compiles to two stores
        else
            std::fill_n(sumRows[i], n, 0.0);
        const double largest = largestMagnitude(rows[i], n);
        if (largest < kTiny) return LuOutcome::Singular;
        scales[i] = 1 / largest;
    }
    ScaledPivoting pivoting{scales};
    Elimination(rows, sumRows, n, order, pivoting).run();
    return pivoting.hasReplacedPivot ? LuOutcome::PivotReplaced : LuOutcome::Factorised;
}

} // namespace

LuOutcome factoriseScaled(double* a, int n, int* order)
{
    // A small matrix's scratch is on the stack: allocating it would take a good part of the time.
    if (n >= 1 && n <= kLargestOnStack) {
        std::array<double*, 2 * kLargestOnStack> rows;
        std::array<double, kLargestOnStack> scales;
        std::array<double, kLargestOnStack * kLargestOnStack> sums;
        return factoriseScaledIn(a, n, order, rows.data(), scales.data(), sums.data());
    }
    const Block<double*> rows = allocate<double*>(2 * Index{n});
    const Block<double> scales = rows ? allocate<double>(n) : nullptr;
    const Block<double> sums = scales ? allocate<double>(Index{n} * n) : nullptr;
    if (!sums) return LuOutcome::OutOfMemory;
    return factoriseScaledIn(a, n, order, rows.get(), scales.get(), sums.get());
}

LuOutcome factorisePlain(double* const* a, int n, int* order)
{
    const EscapeBracket bracket(kStepsBetweenEscapeChecks);
    if (n < 1) return LuOutcome::Singular;

    std::iota(order, order + n, 0);
    PlainPivoting pivoting;
    return Elimination(a, nullptr, n, order, pivoting).run();
}

} // namespace tesk::linear
