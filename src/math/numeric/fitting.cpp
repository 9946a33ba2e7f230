/*
 * Fits lines and trigonometric curves by least squares, and extrapolates from two or three points.
 * A line fit works on the coordinates as given, and is repeated relative to the first point if
 * that gives no plausible line. The trigonometric fit builds normal equations for YkMatSolv, while
 * extrapolation uses a chord or a parabola. Helpers return an empty optional where there is no
 * answer, which the exported functions turn into a failure code.
 */
#include "tesk/math/fitting.h"

#include "math/tolerance.h"
#include "tesk/math/dense_solvers.h"
#include "tesk/math/module.h"
#include "tools/result.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace tesk;

namespace {

constexpr int kVersionWithChordFallback = 1343;

constexpr int kModeEndPoint = 1;
constexpr int kModeDirection = 2;

using Point = std::array<double, 2>;

// A view of the caller's array, which must outlive it. The stride counts doubles, not points or
// bytes, from one point to the next.
struct Points {
    const double* values;
    int count;
    std::ptrdiff_t stride;

    Point operator[](int index) const { return {values[index * stride], values[index * stride + 1]}; }
};

/// What a fit needs to know of one coordinate.
struct Moments {
    double sum = 0;
    double sumOfSquares = 0;
    double least = HUGE_VAL;
    double greatest = -HUGE_VAL;

    void add(double value)
    {
        sum += value;
        sumOfSquares += value * value;
        least = std::min(least, value);
        greatest = std::max(greatest, value);
    }

    // This is the variance times the square of the count: 1, 2, 3 give 3 * 14 - 6 * 6 = 6. Equal
    // values give 0, apart from rounding.
    double spread(double count) const { return count * sumOfSquares - sum * sum; }
};

struct LineFit {
    std::array<Point, 2> ends;

    /// A true fit has some length and passes through the centroid. Cancellation spoils one or the other.
    bool isPlausible;
};

/// Solves the normal equations in coordinates relative to `origin`; the ends are relative to it too.
std::optional<LineFit> fitLineAbout(const Points& points, const Point& origin, double tolerance)
{
    Moments moments[2];
    double sumOfProducts = 0;
    for (int i = 0; i < points.count; ++i) {
        const double x = points[i][0] - origin[0];
        const double y = points[i][1] - origin[1];
        moments[0].add(x);
        moments[1].add(y);
        sumOfProducts += x * y;
    }
    const double n = points.count;
    const double spreadInX = std::abs(moments[0].spread(n));
    const double spreadInY = std::abs(moments[1].spread(n));
    // Points that nearly coincide determine no direction. The tolerance is compared with the
    // scaled variance here, not with a distance.
    if (spreadInX <= tolerance && spreadInY <= tolerance) return {};

    // The line is v = slope * u + intercept, where u is the coordinate that spreads more.
    const bool isAlongX = spreadInX > spreadInY;
    const Moments& u = moments[isAlongX ? 0 : 1];
    const Moments& v = moments[isAlongX ? 1 : 0];
    // Dividing by the larger spread keeps the slope within -1 and 1, apart from rounding, so
    // upright lines need no special case. For (0, 0), (1, 2), (2, 4) the spreads are 6 and 24, so
    // the line is x = 0.5 * y + 0.
    const double slope = (n * sumOfProducts - u.sum * v.sum) / u.spread(n);
    const double intercept = (u.sumOfSquares * v.sum - sumOfProducts * u.sum) / u.spread(n);
    const auto pointAt = [&](double position) {
        const double across = slope * position + intercept;
        return isAlongX ? Point{position, across} : Point{across, position};
    };

    constexpr double kLargestMissPerExtent = 1e-3;
    const double extent = u.greatest - u.least;
    // How far the line misses the centroid, measured along v. With an extent of 10, a miss of up
    // to 0.01 is accepted.
    const double miss = std::abs(slope * (u.sum / n) + intercept - v.sum / n);
    return LineFit{{pointAt(u.least), pointAt(u.greatest)},
                   extent > 0 && miss <= kLargestMissPerExtent * extent};
}

/// The plain sums give the results that stored models know, but cancel for points far from the origin.
std::optional<std::array<Point, 2>> fitLine(const Points& points, double tolerance)
{
    // An implausible fit and no fit at all both lead to the second attempt.
    if (const auto fit = fitLineAbout(points, {0, 0}, tolerance); fit && fit->isPlausible) return fit->ends;

    const Point origin = points[0];
    auto fit = fitLineAbout(points, origin, tolerance);
    if (!fit) return {};
    for (Point& end : fit->ends) end = {end[0] + origin[0], end[1] + origin[1]};
    return fit->ends;
}

// Keeps the given points and their order, whereas fitLine returns ends on the fitted line, from
// the least to the greatest u.
std::optional<std::array<Point, 2>> lineThrough(const Point& a, const Point& b, double tolerance)
{
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    if (std::sqrt(dx * dx + dy * dy) <= tolerance) return {};
    return std::array{a, b};
}

// The x may lie outside the chord: through (0, 0) and (2, 4), x = 3 gives 4 - (2 - 3) * 4 / 2 = 6.
std::optional<double> chordAt(const Point& a, const Point& b, double x)
{
    if (std::abs(b[0] - a[0]) < kTiny) return {};
    return b[1] - (b[0] - x) * (b[1] - a[1]) / (b[0] - a[0]);
}

std::optional<double> parabolaAt(const Points& points, double x)
{
    // One row of the system q0 * x * x + q1 * x + q2 = y, with the right side as fourth entry.
    const auto equation = [&](int i) {
        return std::array{points[i][0] * points[i][0], points[i][0], 1.0, points[i][1]};
    };
    double q[3];
    if (YkMatSolv3D(equation(0).data(), equation(1).data(), equation(2).data(), q) == kOk)
        return q[0] * x * x + q[1] * x + q[2];
    // Below this version a failed solve is final, and YkExtrap2DPt then reports a failure with y
    // set to 0.
    if (YgFtrVersion < kVersionWithChordFallback) return {};

    // Continues the change from the first chord to the second: if they reach 5 and 6 at x, the
    // result is 2 * 6 - 5 = 7.
    const std::optional<double> first = chordAt(points[0], points[1], x);
    const std::optional<double> second = chordAt(points[1], points[2], x);
    // An upright chord has no value at x, and counts as 0.
    return 2 * second.value_or(0) - first.value_or(0);
}

} // namespace

int YkLinLS2D(const double* points, int n, int stride, int mode, double tolerance, double* first,
              double* second)
{
    if (n < 2) return kFailure;
    const Points given{points, n, stride};
    const auto ends = n == 2 ? lineThrough(given[0], given[1], tolerance) : fitLine(given, tolerance);
    if (!ends) return kFailure;

    const auto [start, end] = *ends;
    // Two points give a direction for every mode but kModeEndPoint, more points only for
    // kModeDirection. The direction is the whole vector between the ends, not a unit vector.
    const bool givesDirection = n == 2 ? mode != kModeEndPoint : mode == kModeDirection;
    for (int axis = 0; axis < 2; ++axis) {
        first[axis] = start[axis];
        second[axis] = givesDirection ? end[axis] - start[axis] : end[axis];
    }
    return kOk;
}

// Fits c0 + c1 * cos(angle) + c2 * sin(angle). The coefficients come in the order of the terms
// below, and the result code is the solver's own.
int YkTrigLS(int n, const double* angles, const double* values, double* coefficients)
{
    constexpr int kTerms = 3;
    constexpr int kDefaultMethod = -1;

    double normalMatrix[kTerms * kTerms] = {};
    double rightSide[kTerms] = {};
    for (int i = 0; i < n; ++i) {
        const double terms[kTerms] = {1, std::cos(angles[i]), std::sin(angles[i])};
        for (int row = 0; row < kTerms; ++row) {
            for (int column = 0; column < kTerms; ++column)
                normalMatrix[row * kTerms + column] += terms[row] * terms[column];
            rightSide[row] += values[i] * terms[row];
        }
    }
    return YkMatSolv(kTerms, kDefaultMethod, normalMatrix, 1, rightSide, coefficients);
}

int YkExtrap2DPt(int n, const double* points, double x, double* y)
{
    const Points given{points, n, 2};
    // Stays empty for any n other than 2 or 3, so such calls fail.
    std::optional<double> value;
    if (n == 2) value = chordAt(given[0], given[1], x);
    if (n == 3) value = parabolaAt(given, x);
    *y = value.value_or(0);
    return resultOf(value.has_value());
}
