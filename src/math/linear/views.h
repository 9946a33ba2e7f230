// Ways to address a matrix that someone else owns, and the loops over rows that the routines share.
//
// Two kinds of update round differently, and each routine keeps its own: stored results depend on them.
// "x -= the sum over k of the products" forms the sum from 0 in the order of k, leaving out the products that
// the routine skips, and subtracts it once (`sumOver`, `dot`); "x -= each product" subtracts the products one
// at a time, in the order of k (`subtractMultiple`). Blocked and vector code keep the kind and the order.
#pragma once

#include "math/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tesk::linear {

/// Wide enough for the offset of any element.
using Index = std::ptrdiff_t;

/// Rows that start `stride` values apart.
template <typename Value>
struct Flat {
    Value* values;
    Index stride;

    Value* operator[](Index row) const { return values + row * stride; }
    Value& operator()(Index row, Index column) const { return (*this)[row][column]; }
    Flat from(Index row, Index column) const { return {(*this)[row] + column, stride}; }
};

/// A flat matrix or its transpose.
struct Strided {
    const double* values;
    Index rowStep;
    Index columnStep;

    const double& operator()(Index row, Index column) const
    {
        return values[row * rowStep + column * columnStep];
    }
    Strided from(Index row, Index column) const { return {&(*this)(row, column), rowStep, columnStep}; }
};

/// The part of a matrix of row pointers that starts at `firstColumn`.
struct Window {
    double* const* rows;
    Index firstColumn;

    double& operator()(Index row, Index column) const { return rows[row][firstColumn + column]; }
};

/// The sum of `term(i)` for `first` <= i < `end`, added in that order to 0.
template <typename Term>
double sumOver(Index first, Index end, Term term)
{
    double sum = 0;
    for (Index i = first; i < end; ++i) sum += term(i);
    return sum;
}

inline double dot(const double* a, const double* b, Index count)
{
    return sumOver(0, count, [=](Index i) { return a[i] * b[i]; });
}

/// NaNs are passed over.
inline double largestMagnitude(const double* values, Index count)
{
    // Running maxima of every fourth value, which the compiler keeps in vector lanes rather than waiting for
    // each comparison: the largest is the same.
    constexpr Index kLanes = 4;
    std::array<double, kLanes> lanes{};
    Index i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (Index lane = 0; lane < kLanes; ++lane)
            lanes[lane] = std::max(lanes[lane], std::abs(values[i + lane]));
    double largest = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
    for (; i < count; ++i) largest = std::max(largest, std::abs(values[i]));
    return largest;
}

inline void addMultiple(double* target, double factor, const double* source, Index count)
{
    for (Index i = 0; i < count; ++i) target[i] += factor * source[i];
}

inline void subtractMultiple(double* target, double factor, const double* source, Index count)
{
    for (Index i = 0; i < count; ++i) target[i] -= factor * source[i];
}

template <typename Rows>
void transposeSquare(const Rows& a, Index n)
{
    for (Index i = 1; i < n; ++i)
        for (Index j = 0; j < i; ++j) std::swap(a[i][j], a[j][i]);
}

/// `source` is `rows` x `columns`.
template <typename Source, typename Target>
void copyTransposed(const Source& source, Index rows, Index columns, const Target& target)
{
    for (Index i = 0; i < rows; ++i)
        for (Index j = 0; j < columns; ++j) target[j][i] = source[i][j];
}

} // namespace tesk::linear
