#include "math/linear/bidiagonal.h"

#include "tools/memory/block.h"

#include <algorithm>
#include <cmath>

namespace tesk::linear {
namespace {

// A reflection of a vector that is all but zero is left out of U and V, unless it has moved the rest of the
// matrix by more than both of these, the first as a share of the largest entry.
constexpr double kNoticeableShare = 1e-9;
constexpr double kNoticeableChange = 1e-11;

/// The reflection x -> x + u (u . x) / divisor, which takes a vector to a multiple of the first axis.
struct Reflection {
    double scale;
    double image = 0;
    double divisor = 0;

    /// Turns the vector into u, in units of `scale` so that no square overflows.
    Reflection(double* vector, Index length)
        : scale(sumOver(0, length, [=](Index i) { return std::abs(vector[i]); }))
    {
        double first = 0;
        if (isApplied()) {
            for (Index i = 0; i < length; ++i) vector[i] /= scale;
            const double square = dot(vector, vector, length);
            first = vector[0] >= 0 ? -std::sqrt(square) : std::sqrt(square);
            divisor = vector[0] * first - square;
            vector[0] -= first;
        }
        image = scale * first;
    }

    bool isApplied() const { return scale > kTiny; }
};

/// Which of a step's two reflections belong in U and V.
struct Kept {
    bool left;
    bool right;
};

/// Until they are accumulated, the reflections' vectors lie in the places of `a` that they cleared.
struct Reduction {
    double* const* a;
    Index m;
    Index n;
    double* column; ///< room for m values
    double* row;    ///< room for n values
    double noticeableChange;

    /// Sets `row` to the product of `vector` and a part of the matrix that reaches to its last column.
    /// Going by rows keeps each sum's order and reads the matrix as it is stored.
    void multiplyColumns(const double* vector, double* const* matrix, Index firstRow, Index rowEnd,
                         Index firstColumn) const
    {
        std::fill(row + firstColumn, row + n, 0.0);
        for (Index q = firstRow; q < rowEnd; ++q)
            addMultiple(row + firstColumn, vector[q], matrix[q] + firstColumn, n - firstColumn);
    }

    /// Adds the outer product of `vector` and `row` to such a part.
    void addOuterProduct(const double* vector, double* const* matrix, Index firstRow, Index rowEnd,
                         Index firstColumn) const
    {
        for (Index q = firstRow; q < rowEnd; ++q)
            addMultiple(matrix[q] + firstColumn, vector[q], row + firstColumn, n - firstColumn);
    }

    void loadColumn(Index i) const
    {
        for (Index q = i; q < m; ++q) column[q] = a[q][i];
    }

    void storeColumn(Index i, double factor) const
    {
        for (Index q = i; q < m; ++q) a[q][i] = column[q] * factor;
    }

    bool keeps(const Reflection& reflection, double change) const
    {
        return std::abs(reflection.image) > kTiny || change > noticeableChange;
    }

    /// Clears column i below the diagonal. @return whether the reflection is kept.
    bool reflectColumn(Index i, double& diagonal) const
    {
        loadColumn(i);
        const Reflection reflection(column + i, m - i);
        diagonal = reflection.image;
        if (!reflection.isApplied()) return false;

        multiplyColumns(column, a, i, m, i + 1);
        for (Index j = i + 1; j < n; ++j) row[j] /= reflection.divisor;
        addOuterProduct(column, a, i, m, i + 1);
        storeColumn(i, reflection.scale);
        return keeps(reflection,
                     largestMagnitude(column + i, m - i) * largestMagnitude(row + i + 1, n - i - 1));
    }

    /// Clears row i beyond the entry next to the diagonal. @return whether the reflection is kept.
    bool reflectRow(Index i, double& above) const
    {
        const Index length = n - i - 1;
        double* const vector = a[i] + i + 1;
        const Reflection reflection(vector, length);
        above = reflection.image;
        if (!reflection.isApplied()) return false;

        for (Index k = 0; k < length; ++k) row[k] = vector[k] / reflection.divisor;
        for (Index q = i + 1; q < m; ++q) column[q] = dot(a[q] + i + 1, vector, length);
        for (Index q = i + 1; q < m; ++q) addMultiple(a[q] + i + 1, column[q], row, length);
        for (Index k = 0; k < length; ++k) vector[k] *= reflection.scale;
        return keeps(reflection, largestMagnitude(column + i + 1, m - i - 1) * largestMagnitude(row, length));
    }

    /// Applies the reflection of row i to what there is of V so far. Two divisions, since the product of
    /// the divisors could underflow.
    void accumulateRight(Index i, double image, double* const* v) const
    {
        for (Index k = i + 1; k < n; ++k) column[k] = a[i][k] / a[i][i + 1] / image;
        multiplyColumns(a[i], v, i + 1, n, i + 1);
        addOuterProduct(column, v, i + 1, n, i + 1);
    }

    /// Applies the reflection of column i to what there is of U so far.
    void accumulateLeft(Index i, double image) const
    {
        const double reciprocal = 1 / image;
        loadColumn(i);
        multiplyColumns(column, a, i + 1, m, i + 1);
        for (Index j = i + 1; j < n; ++j) row[j] = row[j] / column[i] * reciprocal;
        addOuterProduct(column, a, i, m, i + 1);
        storeColumn(i, reciprocal);
    }

    void formV(const Bidiagonal& b, const Kept* kept, double* const* v) const
    {
        for (Index i = n - 1; i >= 0; --i) {
            if (kept[i].right) accumulateRight(i, b.above[i + 1], v);
            for (Index j = i + 1; j < n; ++j) v[i][j] = v[j][i] = 0;
            v[i][i] = 1;
        }
    }

    void formU(const Bidiagonal& b, const Kept* kept) const
    {
        for (Index i = n - 1; i >= 0; --i) {
            std::fill(a[i] + i + 1, a[i] + n, 0.0);
            if (kept[i].left)
                accumulateLeft(i, b.diagonal[i]);
            else
                for (Index q = i; q < m; ++q) a[q][i] = 0;
            a[i][i] += 1;
        }
    }
};

double noticeableChangeOf(const double* const* a, Index m, Index n)
{
    double largest = 0;
    for (Index i = 0; i < m; ++i) largest = std::max(largest, largestMagnitude(a[i], n));
    return std::max(kNoticeableShare * largest, kNoticeableChange);
}

} // namespace

bool bidiagonalise(double* const* a, Index m, const Bidiagonal& b, double* const* v)
{
    const Index n = b.n;
    const Block<double> vectors = allocate<double>(m + n);
    const Block<Kept> kept = vectors ? allocate<Kept>(n) : nullptr;
    if (!kept) return false;

    const Reduction reduction{a, m, n, &vectors[0], &vectors[m], noticeableChangeOf(a, m, n)};
    b.above[0] = 0;
    for (Index i = 0; i < n; ++i) {
        kept[i].left = reduction.reflectColumn(i, b.diagonal[i]);
        kept[i].right = i + 1 < n && reduction.reflectRow(i, b.above[i + 1]);
    }
    reduction.formV(b, kept.get(), v);
    reduction.formU(b, kept.get());
    return true;
}

} // namespace tesk::linear
