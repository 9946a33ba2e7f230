/*
 * Reduces a banded matrix to its upper factor by Gaussian elimination in the given row order, then
 * solves from the last unknown to the first. Right sides passed as carried vectors undergo the
 * same row operations, so they are ready for substituteBack once elimination succeeds. A failed
 * elimination leaves matrix and vectors partly reduced.
 */
#include "math/linear/band_elimination.h"

#include <algorithm>
#include <cmath>

namespace tesk::linear {
namespace {

void carryAlong(std::initializer_list<Vectors> carried, Index row, double multiplier, Index pivotRow)
{
    for (const Vectors& vectors : carried)
        for (double* vector : vectors) vector[row] -= multiplier * vector[pivotRow];
}

} // namespace

bool eliminateSymmetric(const UpperBand& a, double negligible, std::initializer_list<Vectors> carried)
{
    for (Index k = 0; k < a.size(); ++k) {
        const double* const pivot = a.row(k);
        if (pivot[0] == 0) return false;

        for (Index distance = 1; distance <= a.reach(k); ++distance) {
            if (std::abs(pivot[distance]) < negligible) continue;
            // The entry below the pivot is not stored; by symmetry it equals the one to its right.
            // For rows (4, 2) and (2, 3) the multiplier is 0.5 and the second pivot 3 - 0.5 * 2 =
            // 2.
            const double multiplier = pivot[distance] / pivot[0];
            subtractMultiple(a.row(k + distance), multiplier, pivot + distance, a.reach(k) - distance + 1);
            carryAlong(carried, k + distance, multiplier, k);
        }
    }
    return true;
}

bool eliminateFull(const YsGenMatrix& a, int hb, double negligible, std::initializer_list<Vectors> carried)
{
    const UpperBand upper(a, hb);
    for (Index k = 0; k < upper.size(); ++k) {
        const double* const pivot = upper.row(k);
        if (pivot[0] == 0) return false;

        for (Index i = k + 1; i <= k + upper.reach(k); ++i) {
            // Cleared even when negligible, so nothing remains below the diagonal within the band.
            const double entry = std::exchange(a.rows[i][k], 0.0);
            if (std::abs(entry) < negligible) continue;
            const double multiplier = entry / pivot[0];
            subtractMultiple(a.rows[i] + k + 1, multiplier, pivot + 1, upper.reach(k));
            carryAlong(carried, i, multiplier, k);
        }
    }
    return true;
}

bool substituteBack(const UpperBand& factor, Vectors sides, double* const* x)
{
    for (std::size_t r = 0; r < sides.size(); ++r) {
        for (Index i = factor.size() - 1; i >= 0; --i) {
            const double* const row = factor.row(i);
            for (Index j = 1; j <= factor.reach(i); ++j) sides[r][i] -= row[j] * x[r][i + j];
            x[r][i] = sides[r][i] / row[0];
        }
    }
    // Division by a very small pivot can overflow without any other sign, so the solutions
    // themselves are tested.
    return areFinite({x, sides.size()}, factor.size());
}

bool areFinite(Vectors vectors, Index length)
{
    return std::all_of(vectors.begin(), vectors.end(), [=](const double* vector) {
        return std::all_of(vector, vector + length, [](double value) { return std::isfinite(value); });
    });
}

} // namespace tesk::linear
