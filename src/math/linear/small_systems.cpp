/*
 * Solves systems of two and three equations directly, without allocating. The pair is solved by
 * elimination, with a choice of pivot row and a second try from the other row; the three by
 * Cramer's rule, with a threshold that follows the size of the coefficients.
 */
#include "tesk/math/dense_solvers.h"

#include "math/linear/views.h"
#include "tools/result.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace tesk;
using namespace tesk::linear;

namespace {

/// A multiplier beyond this leaves at most four digits of the other row.
constexpr double kLargestMultiplier = 1e12;

// Returned where the determinant is negligible but the numerator of x0 is not.
constexpr int kInconsistent = 2;

/// a x0 + b x1 = rightSide.
struct Equation {
    double a;
    double b;
    double rightSide;
};

// Needs a nonzero `pivot.a`, which the callers test. For 2 x0 + x1 = 5 and 4 x0 + 5 x1 = 13 the
// multiplier is 2, the second pivot 3, and so x1 = 1 and x0 = 2. A failure leaves `x` untouched,
// so another order can be tried.
bool solvePair(Equation pivot, Equation other, double tolerance, double* x)
{
    const double multiplier = other.a / pivot.a;
    const double secondPivot = other.b - multiplier * pivot.b;
    // Written as a negation so that a NaN pivot is refused too.
    if (!(std::abs(secondPivot) > tolerance)) return false;

    x[1] = (other.rightSide - pivot.rightSide * multiplier) / secondPivot;
    x[0] = (pivot.rightSide - pivot.b * x[1]) / pivot.a;
    return true;
}

using Column = std::array<double, 3>;

/// Expanded along the first column.
double determinant(const Column& a, const Column& b, const Column& c)
{
    return a[0] * (b[1] * c[2] - c[1] * b[2]) - a[1] * (b[0] * c[2] - c[0] * b[2]) +
           a[2] * (b[0] * c[1] - c[0] * b[1]);
}

double meanMagnitude(const Column& a, const Column& b, const Column& c)
{
    double sum = 0;
    for (std::size_t row = 0; row < a.size(); ++row)
        for (const double value : {a[row], b[row], c[row]}) sum += std::abs(value);
    return sum / 9;
}

} // namespace

int YkMatSolv2D(const double* a, const double* b, double tolerance, double* x)
{
    const Equation first{a[0], a[1], b[0]};
    const Equation second{a[2], a[3], b[1]};
    const bool canPivotOnFirst = std::abs(first.a) > tolerance;
    // The first row is kept even when its pivot is somewhat smaller: against 1 in the second row,
    // 1e-11 stays and 1e-13 gives way.
    const bool prefersSecond =
        std::abs(second.a) > tolerance &&
        (!canPivotOnFirst || std::abs(second.a) > kLargestMultiplier * std::abs(first.a));

    // A system that is merely scaled by rows may leave its second pivot above the tolerance only one way.
    if (prefersSecond && solvePair(second, first, tolerance, x)) return kOk;
    return resultOf(canPivotOnFirst && solvePair(first, second, tolerance, x));
}

// Each row holds three coefficients and then its right side.
int YkMatSolv3D(const double* row0, const double* row1, const double* row2, double* x)
{
    const auto column = [&](int j) { return Column{row0[j], row1[j], row2[j]}; };
    const Column a = column(0), b = column(1), c = column(2), rightSide = column(3);

    const double scale = meanMagnitude(a, b, c);
    // The threshold grows with the square of the mean magnitude but never drops below `kTiny`: a
    // mean of 10 gives 100 times `kTiny`, a mean of 0.1 gives `kTiny` itself.
    const double negligible = std::max(kTiny, kTiny * scale * scale);
    const double denominator = determinant(a, b, c);
    // Stored before the test, so both unsuccessful returns leave the undivided numerator in x[0]
    // and do not touch x[1] and x[2].
    x[0] = determinant(rightSide, b, c);
    if (std::abs(denominator) < negligible) return std::abs(x[0]) < negligible ? kFailure : kInconsistent;

    x[0] /= denominator;
    x[1] = determinant(a, rightSide, c) / denominator;
    x[2] = determinant(a, b, rightSide) / denominator;
    return kOk;
}
