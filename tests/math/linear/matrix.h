// A matrix for tests, and the oracles on it.
#pragma once

#include "tesk/math_api.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tesk::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Values = std::vector<double>;

// Stored row by row and indexed without range checks. A copy takes `pointers_` and `record_`
// along, which still refer to the source until `rows()` or `record()` is called on the copy.
struct Matrix {
    int height;
    int width;
    Values values;

    Matrix(int rowCount, int columnCount, double value = 0)
        : height(rowCount), width(columnCount), values(static_cast<std::size_t>(height) * width, value)
    {
    }

    // Needs at least one row; the first sets the width, and the others must be no shorter.
    static Matrix of(const std::vector<Values>& rows)
    {
        return from(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()),
                    [&](int i, int j) { return rows[i][j]; });
    }

    // Calls `element` row by row from left to right, which fixes the order in which random
    // elements are drawn.
    static Matrix from(int height, int width, auto element)
    {
        Matrix matrix(height, width);
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j) matrix(i, j) = element(i, j);
        return matrix;
    }

    double& operator()(int i, int j) { return values[i * width + j]; }
    double operator()(int i, int j) const { return values[i * width + j]; }
    double* flat() { return values.data(); }
    const double* flat() const { return values.data(); }

    /// Both are valid until the next call.
    double** rows()
    {
        // Rebuilt on each call, since a copied matrix holds pointers into the values of its
        // source.
        pointers_.clear();
        for (int i = 0; i < height; ++i) pointers_.push_back(flat() + i * width);
        return pointers_.data();
    }
    // The record points into this matrix, so what the library writes through it lands in `values`.
    YsGenMatrix* record() { return &(record_ = {height, width, rows()}); }

private:
    std::vector<double*> pointers_;
    YsGenMatrix record_{};
};

/// The upper band of a matrix, as a record of the library.
struct Band : YsBndMatrix {
    // Takes the matrix by value because `record()` changes it; the band must not refer to it after
    // construction.
    Band(Matrix full, int hb) : YsBndMatrix{}
    {
        EXPECT_EQ(Full2SymBndMat(full.record(), full.height, hb, this), 0);
    }
    // A copy would share the rows, and both destructors would free them.
    Band(const Band&) = delete;
    ~Band() { YkBndMatFree(this); }
};

/// From -1 to 1, and the same in every run of a test.
inline double randomValue()
{
    // One generator serves all callers, so a value depends on the number of draws before it, and a
    // new draw shifts all later ones.
    static std::mt19937 random(7);
    return std::uniform_real_distribution<double>(-1, 1)(random);
}

inline Matrix randomMatrix(int height, int width)
{
    return Matrix::from(height, width, [](int, int) { return randomValue(); });
}

/// Regular without pivoting when `diagonal`, which is added there, is above 2 hb + 1.
inline Matrix randomBand(int n, int hb, double diagonal)
{
    return Matrix::from(n, n, [=](int i, int j) {
        // Nothing is drawn outside the band. With hb = 2 and a diagonal of 7, the diagonal entries
        // are at least 6 and the others in a row add up to at most 4.
        return std::abs(i - j) > hb ? 0 : randomValue() + (i == j ? diagonal : 0);
    });
}

inline Matrix randomSymmetricBand(int n, int hb)
{
    // 2 hb + 3 keeps the diagonal dominant after mirroring too, so the symmetric matrix is
    // positive definite.
    const Matrix band = randomBand(n, hb, 2 * hb + 3);
    return Matrix::from(n, n, [&](int i, int j) { return band(std::min(i, j), std::max(i, j)); });
}

inline Matrix identity(int n)
{
    return Matrix::from(n, n, [](int i, int j) { return i == j; });
}

inline Matrix transposed(const Matrix& a)
{
    return Matrix::from(a.width, a.height, [&](int i, int j) { return a(j, i); });
}

// Adds the products from 0 in the order of k; comparisons bit for bit depend on that order. A
// depth of 0 gives zeros.
inline Matrix operator*(const Matrix& a, const Matrix& b)
{
    return Matrix::from(a.height, b.width, [&](int i, int j) {
        double sum = 0;
        for (int k = 0; k < a.width; ++k) sum += a(i, k) * b(k, j);
        return sum;
    });
}

inline Matrix operator*(double factor, const Matrix& a)
{
    return Matrix::from(a.height, a.width, [&](int i, int j) { return factor * a(i, j); });
}

/// The largest difference of two elements; infinite when one is a NaN.
inline double distance(const Matrix& a, const Matrix& b)
{
    double largest = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        // `at` throws when `b` has fewer values; the shapes themselves are not compared.
        const double difference = std::abs(a.values[i] - b.values.at(i));
        // Tested explicitly because `std::max(largest, NaN)` returns `largest` and would hide the
        // NaN. Once infinite, the result stays so.
        largest = std::isnan(difference) ? kInfinity : std::max(largest, difference);
    }
    return largest;
}

/// Tells the zeros apart, and takes all NaNs for one.
inline testing::AssertionResult haveSameBits(const Matrix& a, const Matrix& b)
{
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const double x = a.values[i], y = b.values.at(i);
        if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y) &&
            !(std::isnan(x) && std::isnan(y)))
            return testing::AssertionFailure() << "element " << i << " is " << x << " and " << y;
    }
    return testing::AssertionSuccess();
}

} // namespace tesk::test
