#include "tesk/math/polynomials.h"

#include "math/tolerance.h"
#include "tools/result.h"

#include <algorithm>
#include <boost/container/static_vector.hpp>
#include <cmath>
#include <numbers>

using namespace tesk;

namespace {

constexpr int kMaxDegree = 4;

// Relative residuals: above the first a value is no root, and below the second doubles cannot better it.
constexpr double kLargestResidual = 1e-3;
constexpr double kRoundingResidual = 1e-15;

struct Root {
    double value;
    int multiplicity = 1;
};

using Roots = boost::container::static_vector<Root, kMaxDegree>;

/// @return the number of roots written.
int report(const Roots& found, int* multiplicities, double* roots)
{
    for (const Root& root : found) {
        *roots++ = root.value;
        *multiplicities++ = root.multiplicity;
    }
    return static_cast<int>(found.size());
}

double windowFor(double tolerance)
{
    constexpr double kWidest = 0.01;
    return tolerance < 1 ? tolerance * tolerance : kWidest;
}

template <typename... Coefficients>
double largestMagnitude(Coefficients... coefficients)
{
    return std::max({std::abs(coefficients)...});
}

/// Solves x² + 2px + q without cancellation: the root of larger magnitude first, and the other from their
/// product.
Roots solveReducedQuadratic(double p, double q, double window)
{
    const double discriminant = p * p - q;
    if (discriminant < -window) return {};
    if (discriminant < window) return {{-p, 2}};

    const double s = std::sqrt(discriminant);
    const double larger = s * p < 0 ? s - p : -p - s;
    return {{larger}, {larger == 0 ? larger : q / larger}};
}

/// Solves ax² + bx + c, the smaller root first.
Roots solveQuadratic(double a, double b, double c, double window)
{
    const double largest = largestMagnitude(a, b, c);
    if (largest < kTiny) return {};
    if (std::abs(a / largest) < kTiny) return std::abs(b) < kTiny ? Roots{} : Roots{{-(c / b)}};

    // Halving c and doubling the quotient differs from c / a only where the quotient is subnormal, and stored
    // results were computed this way.
    const double p = 0.5 * b / a;
    const double discriminant = p * p - 2 * (0.5 * c / a);
    if (discriminant < -window) return {};
    if (discriminant < window) return {{-p, 2}};
    return {{-p - std::sqrt(discriminant)}, {std::sqrt(discriminant) - p}};
}

/// Not std::cbrt, whose last bit can differ from that of stored results.
double cubeRoot(double x)
{
    return x > 0 ? std::pow(x, 1.0 / 3) : -std::pow(-x, 1.0 / 3);
}

/// x³ + bx² + cx + d.
struct MonicCubic {
    double b, c, d;

    /// Whether the value at `x` is small beside the terms that it is made of.
    bool vanishesAt(double x, double residual = kLargestResidual) const
    {
        const double size = std::abs(x);
        const double terms = ((size + std::abs(b)) * size + std::abs(c)) * size + std::abs(d);
        return std::abs(((x + b) * x + c) * x + d) <= residual * terms;
    }

    bool vanishesAtAll(const Roots& roots) const
    {
        return std::ranges::all_of(roots, [&](const Root& root) { return vanishesAt(root.value); });
    }
};

/// Cardano's formula, in its trigonometric form for three real roots.
Roots solveInClosedForm(const MonicCubic& cubic, double window)
{
    const double b = cubic.b;
    const double q = (3 * cubic.c - b * b) / 9;
    const double r = (9 * b * cubic.c - 27 * cubic.d - 2 * b * b * b) / 54;
    const double discriminant = q * q * q + r * r;
    const double shift = b / 3;

    if (std::abs(discriminant) <= window) {
        if (std::abs(r) < window) return {{-shift, 3}};
        return {{2 * cubeRoot(r) - shift}, {-cubeRoot(r) - shift, 2}};
    }
    if (discriminant < 0) {
        constexpr double kThirdOfTurn = 2 * std::numbers::pi / 3;
        const double s = std::sqrt(-q);
        const double angle = std::acos(std::clamp(r / (s * -q), -1.0, 1.0));
        const auto root = [&](int k) { return Root{2 * s * std::cos(angle / 3 + k * kThirdOfTurn) - shift}; };
        return {root(0), root(1), root(2)};
    }
    return {{cubeRoot(r + std::sqrt(discriminant)) + cubeRoot(r - std::sqrt(discriminant)) - shift}};
}

/// Divides `large` out from the constant term up, which is stable for the root of largest magnitude.
/// The roots come in the order of the closed form.
Roots solveByDeflation(const MonicCubic& cubic, double large, double window)
{
    const double product = -cubic.d / large;
    const double sum = (cubic.c - product) / large;
    Roots roots = solveReducedQuadratic(-sum / 2, product, window);
    roots.insert(roots.begin(), Root{large});

    if (roots.size() == 3) {
        const auto byValue = [](const Root& x, const Root& y) { return x.value < y.value; };
        std::iter_swap(roots.begin(), std::max_element(roots.begin(), roots.end(), byValue));
        if (roots[1].value > roots[2].value) std::swap(roots[1], roots[2]);
    }
    return roots;
}

/// Beside a very large root, the closed form gets that one right but loses the others in its rounding.
Roots withSmallRootsRecovered(const MonicCubic& cubic, const Roots& roots, double window)
{
    const auto byMagnitude = [](const Root& x, const Root& y) {
        return std::abs(x.value) < std::abs(y.value);
    };
    const double large = std::max_element(roots.begin(), roots.end(), byMagnitude)->value;

    // The roots add up to -b, so the largest has at least a third of that; here it is one of a complex pair.
    if (std::abs(large) < std::abs(cubic.b) / 4) return roots;

    Roots deflated = solveByDeflation(cubic, large, window);
    if (!cubic.vanishesAtAll(roots)) return deflated;
    if (deflated.size() <= roots.size()) return roots;

    // More roots are no gain when they are a true multiple root split up, or a small complex pair that only
    // the window makes real.
    const Root last = roots.back();
    if (last.multiplicity > 1 && cubic.vanishesAt(last.value, kRoundingResidual)) return roots;
    const bool isPairReal = solveByDeflation(cubic, large, 0).size() > 1;
    return isPairReal || cubic.vanishesAtAll(deflated) ? deflated : roots;
}

Roots solveCubic(double a3, double a2, double a1, double a0, double window)
{
    constexpr double kSmallestLeading = 1e-10;
    constexpr double kLopsidedRatio = 1e-5;
    if (std::abs(a3) < kSmallestLeading) return solveQuadratic(a2, a1, a0, window);

    const MonicCubic cubic{a2 / a3, a1 / a3, a0 / a3};
    const Roots roots = solveInClosedForm(cubic, window);
    return std::abs(a3) <= kLopsidedRatio * std::abs(a2) ? withSmallRootsRecovered(cubic, roots, window)
                                                         : roots;
}

/// Only the first root is used, so the closed form stands whenever it has that one right. Another choice of
/// root would pair the quartic's roots differently, and so change their order.
Roots solveResolvent(const MonicCubic& cubic, double window)
{
    const Roots roots = solveInClosedForm(cubic, window);
    return cubic.vanishesAt(roots.front().value) ? roots : solveCubic(1, cubic.b, cubic.c, cubic.d, window);
}

/// Ferrari's method for x⁴ + c3 x³ + c2 x² + c1 x + c0: a root y of the resolvent cubic is the sum of the
/// constant terms of two quadratic factors.
Roots solveMonicQuartic(double c3, double c2, double c1, double c0, double window)
{
    const Roots resolvent =
        solveResolvent({-c2, c3 * c1 - 4 * c0, 4 * c2 * c0 - c1 * c1 - c3 * c3 * c0}, window);
    const double y = resolvent.front().value;
    const double radicand = c3 * c3 - 4 * c2 + 4 * y;

    // When the resolvent's other two roots coincide above y, factors that are clearly not real mean that the
    // quartic has two complex pairs. Otherwise a negative radicand is rounding.
    constexpr double kRoundingShare = 1e-6;
    const double rounding = kRoundingShare * (c3 * c3 + 4 * std::abs(c2) + 4 * std::abs(y));
    if (resolvent.size() < 3 && (c2 - y) / 2 > y && radicand < -rounding) return {};

    const double linearSpread = std::sqrt(std::max(0.0, radicand));
    double constantSpread = std::sqrt(std::max(0.0, y * y - 4 * c0));
    if (2 * c1 - c3 * y < 0) constantSpread = -constantSpread;

    Roots roots = solveQuadratic(1, 0.5 * (c3 + linearSpread), 0.5 * (y - constantSpread), window);
    for (const Root& root : solveQuadratic(1, 0.5 * (c3 - linearSpread), 0.5 * (y + constantSpread), window))
        roots.push_back(root);
    return roots;
}

} // namespace

int YkPolyEqnSolv(double tolerance, int degree, const double* coefficients, int* count, double* roots)
{
    const double* const c = coefficients;
    while (degree >= 1 && (std::abs(c[degree]) < tolerance || c[degree] == 0)) --degree;

    int unused[kMaxDegree];
    switch (degree) {
    case 1: *count = report({{-(c[0] / c[1])}}, unused, roots); break;
    case 2: {
        const double half = 0.5 / c[2];
        *count =
            report(solveReducedQuadratic(half * c[1], 2 * half * c[0], tolerance * tolerance), unused, roots);
        break;
    }
    case 3: *count = YkPolyEqn3Solv(c[3], c[2], c[1], c[0], tolerance, unused, roots); break;
    case 4: *count = YkPolyEqn4Solv(c[4], c[3], c[2], c[1], c[0], tolerance, unused, roots); break;
    default: *count = 0; return kFailure;
    }
    return kOk;
}

int YkPolyEqn3Solv(double a3, double a2, double a1, double a0, double tolerance, int* multiplicities,
                   double* roots)
{
    return report(solveCubic(a3, a2, a1, a0, windowFor(tolerance)), multiplicities, roots);
}

int YkPolyEqn4Solv(double a4, double a3, double a2, double a1, double a0, double tolerance,
                   int* multiplicities, double* roots)
{
    const double largest = largestMagnitude(a4, a3, a2, a1, a0);
    if (largest < kTiny) return 0;
    if (std::abs(a4 / largest) < kTiny)
        return YkPolyEqn3Solv(a3, a2, a1, a0, tolerance, multiplicities, roots);

    std::fill_n(multiplicities, kMaxDegree, 0);
    return report(solveMonicQuartic(a3 / a4, a2 / a4, a1 / a4, a0 / a4, windowFor(tolerance)), multiplicities,
                  roots);
}
