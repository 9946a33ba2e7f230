// Exact arithmetic on sums of doubles. It relies on rounding to nearest, and on nothing being fused.
#pragma once

#include "tesk/math/predicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace tesk {

/// The result of one operation without loss: `value + error` is exact.
struct Rounded {
    double value;
    double error;
};

/// Knuth's sum, for operands of any size.
inline Rounded exactSum(double a, double b)
{
    const double sum = a + b;
    const double shareOfB = sum - a;
    return {sum, (a - (sum - shareOfB)) + (b - shareOfB)};
}

/// Dekker's product: the operands are cut into halves of 26 bits, whose products are exact.
inline Rounded exactProduct(double a, double b)
{
    const auto halvesOf = [](double x) {
        const double shifted = Ygsplitter * x;
        const double high = shifted - (shifted - x);
        return std::array{high, x - high};
    };
    const auto [aHigh, aLow] = halvesOf(a);
    const auto [bHigh, bLow] = halvesOf(b);
    const double product = a * b;
    return {product, aHigh * bHigh - product + aLow * bHigh + aHigh * bLow + aLow * bLow};
}

/// A number held as the sum of doubles that do not overlap, smallest first and without zeros. The type of
/// each result has room for the worst case, so nothing is allocated.
template <std::size_t Capacity>
class Expansion {
public:
    const double* begin() const { return terms_.data(); }
    const double* end() const { return terms_.data() + size_; }

    /// The largest term, which has the number's sign. After `compress` it is within an ulp of the number.
    double leading() const { return size_ > 0 ? terms_[size_ - 1] : 0; }

    /// `term` must lie above all the others.
    void append(double term)
    {
        if (term != 0) terms_[size_++] = term;
    }

    /// Appends what rounding cuts off `a + b`. @return the rounded sum, to be carried upward.
    double carry(double a, double b)
    {
        // The capacities count on a first sum, with 0, leaving nothing behind: not even a NaN.
        if (a == 0) return b;

        const Rounded sum = exactSum(a, b);
        append(sum.error);
        return sum.value;
    }

    /// Merges terms where they fit into one double: from the top down, and then from the bottom up.
    void compress()
    {
        if (size_ < 2) return;
        const std::size_t top = size_;
        std::size_t bottom = top;
        double pending = leading();
        for (std::size_t i = top - 1; i > 0; --i) {
            const Rounded sum = exactSum(pending, terms_[i - 1]);
            if (sum.error != 0) terms_[--bottom] = sum.value;
            pending = sum.error != 0 ? sum.error : sum.value;
        }
        size_ = 0;
        for (std::size_t i = bottom; i < top; ++i) pending = carry(terms_[i], pending);
        append(pending);
    }

private:
    std::array<double, Capacity> terms_;
    std::size_t size_ = 0;
};

template <std::size_t N, std::size_t M>
Expansion<N + M> operator+(const Expansion<N>& a, const Expansion<M>& b)
{
    // Ties are settled by sign, so that a + b and b + a have the same terms.
    const auto isSmaller = [](double x, double y) { return std::abs(x) < std::abs(y) || (x == -y && x > y); };
    std::array<double, N + M> terms;
    const double* end = std::merge(a.begin(), a.end(), b.begin(), b.end(), terms.data(), isSmaller);

    Expansion<N + M> result;
    double carried = 0;
    for (const double* term = terms.data(); term != end; ++term) carried = result.carry(carried, *term);
    result.append(carried);
    return result;
}

template <std::size_t N>
Expansion<2 * N> operator*(const Expansion<N>& a, double factor)
{
    Expansion<2 * N> result;
    double carried = 0;
    for (const double term : a) {
        const Rounded product = exactProduct(term, factor);
        const double lower = result.carry(carried, product.error);
        carried = result.carry(product.value, lower);
    }
    result.append(carried);
    return result;
}

/// a * b + c * d.
inline Expansion<4> sumOfProducts(double a, double b, double c, double d)
{
    const Rounded first = exactProduct(a, b);
    const Rounded second = exactProduct(c, d);

    // Each half of the second product is carried up through the first in turn.
    Expansion<4> result;
    const Rounded upper = exactSum(first.value, result.carry(first.error, second.error));
    const double middle = result.carry(upper.error, second.value);
    result.append(result.carry(upper.value, middle));
    return result;
}

} // namespace tesk
