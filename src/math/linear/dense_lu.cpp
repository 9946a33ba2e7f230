// Gaussian elimination in panels of a few columns, with the factors to the bit those of the unblocked
// methods.
//
// The plain elimination subtracts each product from its entry as it comes: a panel is eliminated on its
// own, and then applied to the rest of the matrix as one product. Crout's method adds an entry's products,
// in the order of the pivots, to a sum of the entry's own, and subtracts that sum once the entry's column or
// row is reached. So it forms the sums of one panel at a time, just before they are needed: those of the
// panel's columns from all earlier pivots, then, once the panel is eliminated, those of the panel's rows
// right of it. Its scratch is one panel of sums.
#include "math/linear/dense_lu.h"

#include "math/linear/kernel.h"
#include "platform/compiler.h"
#include "tools/memory/block.h"
#include "tools/system/escape_poll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <type_traits>

namespace tesk::linear {
namespace {

constexpr Index kPanelWidth = 8;
constexpr int kStepsBetweenEscapeChecks = 10000;
constexpr Index kNoPivot = -1;

/// The largest order whose scratch is on the stack, where it takes under 3 KB.
constexpr int kLargestOnStack = 32;

/// The first largest entry of the column, if it is not tiny. Products with a zero multiplier are skipped.
struct PlainPivoting {
    static constexpr bool kSkipsZerosOfPivotRow = false;
    static constexpr bool kSumsFirst = false;

    static Index choose(double* const* a, Flat<double> /*sums*/, Index k, Index n)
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

    /// Subtracts the sum of row i, `sums(i, 0)`, from each entry on the way.
    Index choose(double* const* a, Flat<double> sums, Index k, Index n)
    {
        Index best = k;
        double largest = 0;
        for (Index i = k; i < n; ++i) {
            const double merit = std::abs(a[i][k] -= sums(i, 0)) * scales[i];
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

/// What Crout's method keeps of a panel once it is eliminated.
struct EliminatedPanel {
    /// Whether a multiplier of the panel, or an entry of its rows of U, is zero.
    bool hasProductsToSkip;

    /// The rows from here on have only zero multipliers in the panel's columns.
    Index multipliersEnd;
};

/// Where products go straight into their entries, `sums`, `earlier` and `leadingZeros` are null.
/// Otherwise `sums` has room for n x `kPanelWidth` values and `earlier` for each panel, and
/// `leadingZeros` holds for each row how many of its multipliers, from the first, are known to be zero.
template <typename Pivoting>
class Elimination {
public:
    Elimination(double* const* a, Index n, int* order, Pivoting& pivoting, double* sums = nullptr,
                EliminatedPanel* earlier = nullptr, int* leadingZeros = nullptr)
        : a_(a), n_(n), order_(order), pivoting_(pivoting), sums_(sums), earlier_(earlier),
          leadingZeros_(leadingZeros)
    {
    }

    LuOutcome run()
    {
        for (Index first = 0; first < n_; first += kPanelWidth) {
            Panel panel{first, std::min(first + kPanelWidth, n_), first};
            if constexpr (Pivoting::kSumsFirst) formColumnSums(panel);
            const LuOutcome outcome = eliminate(panel);
            if (panel.end < n_) {
                if constexpr (Pivoting::kSumsFirst)
                    finishRows(panel);
                else
                    applyToRest(panel);
            }
            if (outcome != LuOutcome::Factorised) return outcome;
        }
        return LuOutcome::Factorised;
    }

private:
    struct Panel {
        Index first;
        Index end;
        Index eliminatedEnd;

        /// Whether a multiplier of the panel, or an entry of its rows of U, is zero. The kernel cannot skip
        /// a product, which would show in the time that a sparse matrix takes, in the sign of a zero, and
        /// next to an infinity.
        bool hasProductsToSkip = false;

        /// Where the rows that have only zero multipliers in the panel's columns begin.
        Index multipliersEnd = 0;
    };

    LuOutcome eliminate(Panel& panel)
    {
        for (Index k = panel.first; k < panel.end; ++k) {
            const Index pivotRow = pivoting_.choose(a_, columnSums(panel, k), k, n_);
            if (pivotRow == kNoPivot) return LuOutcome::Singular;
            if (pivotRow != k) exchangeRows(panel, k, pivotRow);
            if constexpr (Pivoting::kSumsFirst)
                subtract(columnSums(panel, k + 1)[k], a_[k] + k + 1, panel.end - k - 1);
            const Index steps = eliminateColumn(panel, k, panel.end - k - 1);
            panel.hasProductsToSkip |= steps < n_ - k - 1;
            ++panel.eliminatedEnd;
            if (Pivoting::mustStopAfter(steps)) return LuOutcome::Escaped;
        }
        return LuOutcome::Factorised;
    }

    /// The sums of column k and those before it have been subtracted already.
    void exchangeRows(Panel& panel, Index k, Index other)
    {
        std::swap_ranges(a_[k], a_[k] + n_, a_[other]);
        if constexpr (Pivoting::kSumsFirst) {
            const Flat<double> sums = columnSums(panel, k + 1);
            std::swap_ranges(sums[k], sums[k] + (panel.end - k - 1), sums[other]);
            // Row k, which may have multipliers, goes down to `other`.
            const auto follow = [=](Index& multipliersEnd) {
                if (k < multipliersEnd) multipliersEnd = std::max(multipliersEnd, other + 1);
            };
            for (Index q = 0; q < panel.first / kPanelWidth; ++q) follow(earlier_[q].multipliersEnd);
            follow(panel.multipliersEnd);
            std::swap(leadingZeros_[k], leadingZeros_[other]);
        }
        std::swap(order_[k], order_[other]);
    }

    /// Eliminates below pivot k as far as the panel reaches. @return how many multipliers are not zero.
    /// The rows are so short that it pays to unroll them, and so to have one instance for each length.
    template <Index kLength = kPanelWidth - 1>
    Index eliminateColumn(Panel& panel, Index k, Index length)
    {
        if constexpr (kLength > 0)
            if (length < kLength) return eliminateColumn<kLength - 1>(panel, k, length);

        const auto divide = Pivoting::divisionBy(a_[k][k]);
        std::array<double, kLength> pivotRow;
        std::copy_n(a_[k] + k + 1, kLength, pivotRow.begin());
        const bool skipsZeros = skipsPartOf(pivotRow.data(), kLength);

        Index steps = 0;
        Index lastRow = 0;
        const Flat<double> targets = columnSums(panel, k + 1);
        for (Index i = k + 1; i < n_; ++i) {
            const double multiplier = a_[i][k] = divide(a_[i][k]);
            if (multiplier == 0) continue;
            applyPivotRow(Pivoting::kSumsFirst ? targets[i] : a_[i] + k + 1, multiplier, pivotRow.data(),
                          kLength, skipsZeros);
            ++steps;
            if constexpr (Pivoting::kSumsFirst) lastRow = i;
        }
        if constexpr (Pivoting::kSumsFirst)
            panel.multipliersEnd = std::max(panel.multipliersEnd, lastRow + 1);
        return steps;
    }

    /// The sums of column j of the panel, row by row; empty where there are none.
    Flat<double> columnSums(const Panel& panel, Index j) const
    {
        if constexpr (!Pivoting::kSumsFirst) return {nullptr, 0};
        return {sums_ + (j - panel.first), kPanelWidth};
    }

    /// The sums of the panel's columns at and below its first row, from the pivots of earlier panels. Those
    /// pivots' rows of U in the panel's columns are copied first to the scratch above the sums, where they
    /// lie together rather than a matrix row apart.
    void formColumnSums(const Panel& panel)
    {
        if (panel.first == 0) return std::fill(sums_, sums_ + n_ * kPanelWidth, 0.0);
        const auto copyRowsOfU = [&](auto width) {
            for (Index k = 0; k < panel.first; ++k)
                std::copy_n(a_[k] + panel.first, width, sums_ + k * kPanelWidth);
        };
        // A copy of a fixed length compiles to a few moves rather than a call.
        if (panel.end - panel.first == kPanelWidth)
            copyRowsOfU(std::integral_constant<Index, kPanelWidth>{});
        else
            copyRowsOfU(panel.end - panel.first);
        const Sums c{.sums = {sums_ + panel.first * kPanelWidth, kPanelWidth},
                     .factors = {sums_, kPanelWidth},
                     .firstRow = panel.first,
                     .rowEnd = n_,
                     .firstColumn = panel.first,
                     .columnEnd = panel.end};
        addEarlierProducts(c, panel.first, panel.first);
    }

    /// Forms the sums of the panel's rows right of it, and subtracts them.
    void finishRows(Panel& panel)
    {
        // The rows of U are those of a flat matrix. Each product takes a few of them at a time, across all
        // the columns, rather than one column block down all of them, which would ask for a page each.
        constexpr Index kPivotsOfWideProduct = 16;
        const Sums c{.sums = {sums_, n_ - panel.end},
                     .factors = {a_[0] + panel.end, n_},
                     .firstRow = panel.first,
                     .rowEnd = panel.end,
                     .firstColumn = panel.end,
                     .columnEnd = n_};
        const bool hasEarlierPivots = panel.first > 0;
        if (hasEarlierPivots) addEarlierProducts(c, panel.first, kPivotsOfWideProduct);
        const Index columns = n_ - panel.end;
        for (Index k = panel.first; k < panel.end; ++k) {
            // Row by row, since each takes the rows of U above it, and a product at a time: there are so
            // few that a call of the kernel would take longer.
            double* const sums = c.sums[k - panel.first];
            if (!hasEarlierPivots) std::fill(sums, sums + columns, 0.0);
            for (Index pivot = panel.first; pivot < k; ++pivot)
                if (const double multiplier = a_[k][pivot]; multiplier != 0)
                    applyPivotRow(sums, multiplier, a_[pivot] + panel.end, columns, panel.hasProductsToSkip);
            subtract(sums, a_[k] + panel.end, columns);
            panel.hasProductsToSkip |= skipsPartOf(a_[k] + panel.end, columns);
        }
        earlier_[panel.first / kPanelWidth] = {panel.hasProductsToSkip, panel.multipliersEnd};
    }

    /// Sums for rows `firstRow` to `rowEnd` and columns `firstColumn` to `columnEnd` of the matrix, and the
    /// rows of U that go into them, by pivot, from `firstColumn` on.
    struct Sums {
        Flat<double> sums;
        Flat<const double> factors;
        Index firstRow;
        Index rowEnd;
        Index firstColumn;
        Index columnEnd;
    };

    /// Sets the sums to those of the pivots before `pivotEnd`, which starts a panel other than the first.
    /// Runs of panels whose products can all be taken go to the kernel together, up to `longestRun` pivots;
    /// runs of panels with products to skip go through the rows once, however long.
    void addEarlierProducts(const Sums& c, Index pivotEnd, Index longestRun)
    {
        for (Index first = 0; first < pivotEnd;) {
            const bool skips = earlier_[first / kPanelWidth].hasProductsToSkip;
            Index end = first, multipliersEnd = 0;
            do {
                multipliersEnd = std::max(multipliersEnd, earlier_[end / kPanelWidth].multipliersEnd);
                end += kPanelWidth;
            } while (end < pivotEnd && earlier_[end / kPanelWidth].hasProductsToSkip == skips &&
                     (skips || end - first < longestRun));
            addProducts(c, first, end, skips, first == 0, multipliersEnd);
            first = end;
        }
    }

    /// Adds the products of the pivots `firstPivot` to `pivotEnd` to the sums, or stores them there. Where
    /// products are skipped, the rows from `multipliersEnd` on have none, and a row's leading zero
    /// multipliers are looked at only once: in a bordered or banded matrix most rows have nothing else.
    void addProducts(const Sums& c, Index firstPivot, Index pivotEnd, bool skips, bool stores,
                     Index multipliersEnd)
    {
        const Index rows = c.rowEnd - c.firstRow, columns = c.columnEnd - c.firstColumn;
        if (!skips) {
            const PanelProduct product{.c = c.sums,
                                       .a = {a_ + c.firstRow, firstPivot},
                                       .b = c.factors.from(firstPivot, 0),
                                       .rows = rows,
                                       .columns = columns,
                                       .depth = pivotEnd - firstPivot};
            return stores ? storeProduct(product) : addProduct(product);
        }
        if (stores)
            for (Index i = 0; i < rows; ++i) std::fill(c.sums[i], c.sums[i] + columns, 0.0);
        for (Index i = 0; i < std::min(c.rowEnd, multipliersEnd) - c.firstRow; ++i) {
            const double* const multipliers = a_[c.firstRow + i];
            int& leadingZeros = leadingZeros_[c.firstRow + i];
            Index k = std::max<Index>(firstPivot, leadingZeros);
            if (k == leadingZeros) {
                while (k < pivotEnd && multipliers[k] == 0) ++k;
                leadingZeros = static_cast<int>(k);
            }
            for (; k < pivotEnd; ++k)
                if (multipliers[k] != 0)
                    applyPivotRow(c.sums[i], multipliers[k], c.factors[k], columns, true);
        }
    }

    void applyToRest(const Panel& panel)
    {
        for (Index k = panel.first; k < panel.eliminatedEnd; ++k) applyToRows(panel, k, k + 1, k);
        applyToRows(panel, panel.eliminatedEnd, n_, panel.eliminatedEnd);
    }

    /// Subtracts the products of the panel's pivots before `pivotEnd` from the columns right of it.
    void applyToRows(const Panel& panel, Index firstRow, Index rowEnd, Index pivotEnd)
    {
        if (!panel.hasProductsToSkip) {
            return subtractProduct(WindowProduct{.c = {a_ + firstRow, panel.end},
                                                 .a = {a_ + firstRow, panel.first},
                                                 .b = {a_ + panel.first, panel.end},
                                                 .rows = rowEnd - firstRow,
                                                 .columns = n_ - panel.end,
                                                 .depth = pivotEnd - panel.first});
        }
        for (Index i = firstRow; i < rowEnd; ++i)
            for (Index k = panel.first; k < pivotEnd; ++k)
                if (a_[i][k] != 0)
                    applyPivotRow(a_[i] + panel.end, a_[i][k], a_[k] + panel.end, n_ - panel.end, false);
    }

    static void subtract(const double* TESK_RESTRICT sums, double* TESK_RESTRICT entries, Index count)
    {
        for (Index j = 0; j < count; ++j) entries[j] -= sums[j];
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

    double* const* a_;
    Index n_;
    int* order_;
    Pivoting& pivoting_;
    double* sums_;
    EliminatedPanel* earlier_;
    int* leadingZeros_;
};

constexpr Index panelsOf(Index n)
{
    return (n + kPanelWidth - 1) / kPanelWidth;
}

/// `rows`, `scales` and `leadingZeros` have room for n values, `sums` for n x `kPanelWidth` and `earlier`
/// for each panel.
LuOutcome factoriseScaledIn(double* a, int n, int* order, double** rows, double* scales, double* sums,
                            EliminatedPanel* earlier, int* leadingZeros)
{
    std::iota(order, order + n, 0);
    std::fill_n(leadingZeros, n, 0);
    for (Index i = 0; i < n; ++i) {
        rows[i] = a + i * n;
        const double largest = largestMagnitude(rows[i], n);
        if (largest < kTiny) return LuOutcome::Singular;
        scales[i] = 1 / largest;
    }
    ScaledPivoting pivoting{scales};
    Elimination(rows, n, order, pivoting, sums, earlier, leadingZeros).run();
    return pivoting.hasReplacedPivot ? LuOutcome::PivotReplaced : LuOutcome::Factorised;
}

} // namespace

LuOutcome factoriseScaled(double* a, int n, int* order)
{
    // A small matrix's scratch is on the stack: allocating it would take a good part of the time.
    if (n >= 1 && n <= kLargestOnStack) {
        std::array<double*, kLargestOnStack> rows;
        std::array<double, kLargestOnStack> scales;
        std::array<double, kLargestOnStack * kPanelWidth> sums;
        std::array<EliminatedPanel, panelsOf(kLargestOnStack)> earlier;
        std::array<int, kLargestOnStack> leadingZeros;
        return factoriseScaledIn(a, n, order, rows.data(), scales.data(), sums.data(), earlier.data(),
                                 leadingZeros.data());
    }
    const Block<double*> rows = allocate<double*>(n);
    const Block<double> values = rows ? allocate<double>((kPanelWidth + 1) * Index{n}) : nullptr;
    const Block<EliminatedPanel> earlier = values ? allocate<EliminatedPanel>(panelsOf(n)) : nullptr;
    const Block<int> leadingZeros = earlier ? allocate<int>(n) : nullptr;
    if (!leadingZeros) return LuOutcome::OutOfMemory;
    return factoriseScaledIn(a, n, order, rows.get(), values.get(), values.get() + n, earlier.get(),
                             leadingZeros.get());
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
