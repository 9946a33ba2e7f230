// The routines written again as plain loops, to compare with bit for bit. Two kinds of update give different
// bits: "x -= the sum over k" adds the products from 0 in the order of k, leaving out those that the routine
// skips, and subtracts the sum once; "x -= each product" subtracts them one at a time.
#pragma once

#include "matrix.h"

#include <numeric>

namespace tesk::test::literal {

struct Factors {
    explicit Factors(const Matrix& a) : lu(a), order(a.height) { std::iota(order.begin(), order.end(), 0); }

    void exchange(int i, int j)
    {
        for (int column = 0; column < lu.width; ++column) std::swap(lu(i, column), lu(j, column));
        std::swap(order[i], order[j]);
    }

    Matrix lu;
    std::vector<int> order;
    int result = 0;
};

/// The sum of `term(k)` for `first` <= k < `end`, from 0 and in that order.
inline double sum(int first, int end, auto term)
{
    double total = 0;
    for (int k = first; k < end; ++k) total += term(k);
    return total;
}

/// Partial pivoting on the first largest entry; each product is subtracted on its own.
inline Factors plainLu(const Matrix& matrix)
{
    Factors factors(matrix);
    Matrix& a = factors.lu;
    for (int k = 0; k < a.height; ++k) {
        int best = k;
        for (int i = k; i < a.height; ++i)
            if (std::abs(a(i, k)) > std::abs(a(best, k))) best = i;
        if ((factors.result = std::abs(a(best, k)) < 1e-12)) break;

        factors.exchange(k, best);
        for (int i = k + 1; i < a.height; ++i)
            if ((a(i, k) /= a(k, k)) != 0)
                for (int j = k + 1; j < a.width; ++j) a(i, j) -= a(k, j) * a(i, k);
    }
    return factors;
}

/// Crout's method by columns with implicit scaling; the last entry of the largest merit is the pivot, and a
/// pivot of 1e-12 or less becomes 1e-12. Products with a zero factor are skipped.
inline Factors croutLu(const Matrix& matrix)
{
    Factors factors(matrix);
    Matrix& a = factors.lu;
    const auto merit = [&](int i, int j) {
        double largest = 0;
        for (int k = 0; k < a.width; ++k) largest = std::max(largest, std::abs(matrix(factors.order[i], k)));
        return std::abs(a(i, j)) * (1 / largest);
    };
    for (int j = 0; j < a.width; ++j) {
        int best = j;
        double bestMerit = 0;
        for (int i = 0; i < a.height; ++i) {
            double products = 0;
            for (int k = 0; k < std::min(i, j); ++k)
                if (a(i, k) != 0 && a(k, j) != 0) products += a(i, k) * a(k, j);
            a(i, j) -= products;
            if (i >= j && merit(i, j) >= bestMerit) bestMerit = merit(best = i, j);
        }
        factors.exchange(j, best);
        if (std::abs(a(j, j)) <= 1e-12) {
            a(j, j) = 1e-12;
            factors.result = 2;
        }
        for (int i = j + 1; i < a.height; ++i) a(i, j) *= 1 / a(j, j);
    }
    return factors;
}

/// Solves with either kind of factors; `b` is one column. The scaled solve starts its forward sums at the
/// first value of the reordered right side that is not zero, the plain one at 0.
inline Matrix substitute(const Factors& factors, const Matrix& b, bool startsAtFirstValue)
{
    const Matrix& lu = factors.lu;
    const int n = lu.height;
    Matrix y = Matrix::from(n, 1, [&](int i, int) { return b(factors.order[i], 0); });
    int first = 0;
    while (startsAtFirstValue && first < n && y(first, 0) == 0) ++first;
    for (int i = first + 1; i < n; ++i) y(i, 0) -= sum(first, i, [&](int k) { return lu(i, k) * y(k, 0); });
    for (int i = n - 1; i >= 0; --i)
        y(i, 0) = (y(i, 0) - sum(i + 1, n, [&](int k) { return lu(i, k) * y(k, 0); })) / lu(i, i);
    return y;
}

/// Column j of `a`.
inline Matrix column(const Matrix& a, int j)
{
    return Matrix::from(a.height, 1, [&](int i, int) { return a(i, j); });
}

/// A share of the entries replaced by zeros of either sign, but for the diagonal if it `keepsDiagonal`.
inline Matrix withZeros(Matrix a, double share, bool keepsDiagonal = false)
{
    for (int i = 0; i < a.height; ++i)
        for (int j = 0; j < a.width; ++j)
            if (!(keepsDiagonal && i == j) && std::abs(randomValue()) < share)
                a(i, j) = std::copysign(0.0, randomValue());
    return a;
}

} // namespace tesk::test::literal
