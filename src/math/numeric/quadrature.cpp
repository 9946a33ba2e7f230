/*
 * Integrates callback functions with Gauss-Legendre rules over an interval, a rectangle, or equal
 * segments of an interval for several components at once. The half rules are mirrored, their
 * points are mapped from [-1, 1] to the range, and the weighted sums are scaled by half its width.
 * A nonzero result from the callback stops the work and is passed on to the caller.
 */
#include "tesk/math/quadrature.h"

#include "tools/result.h"

#include <algorithm>
#include <array>
#include <span>

using namespace tesk;

namespace {

constexpr int kUnsupportedOrder = 3;
constexpr int kMaxPoints = 8;
constexpr int kMaxComponents = 11;

/// A point of a rule on [-1, 1]. The rules are symmetric, so the tables hold one half, outermost point first.
struct Node {
    double abscissa;
    double weight;
};

// clang-format off
/// The rules of 1 to 8 points.
constexpr Node kHalfRules[kMaxPoints][kMaxPoints / 2] = {
    {{0.0, 2.0}},
    {{0.5773502691896257, 1.0}},
    {{0.7745966692414834, 0.5555555555555556}, {0.0, 0.8888888888888888}},
    {{0.8611363115940526, 0.34785484513745385}, {0.33998104358485626, 0.6521451548625461}},
    {{0.906179845938664, 0.23692688505618908}, {0.5384693101056831, 0.47862867049936647},
     {0.0, 0.5688888888888889}},
    {{0.932469514203152, 0.17132449237917036}, {0.6612093864662645, 0.3607615730481386},
     {0.2386191860831969, 0.46791393457269104}},
    {{0.9491079123427585, 0.1294849661688697}, {0.7415311855993945, 0.27970539148927664},
     {0.4058451513773972, 0.3818300505051189}, {0.0, 0.4179591836734694}},
    {{0.9602898564975363, 0.10122853629037626}, {0.7966664774136267, 0.22238103445337448},
     {0.525532409916329, 0.31370664587788727}, {0.1834346424956498, 0.362683783378362}},
};

/// These differ from the true values in the ninth digit. Stored models were computed with them: keep them.
constexpr Node kHalfRuleOf16[] = {
    {0.9894009348391843, 0.02715245979926095}, {0.9445750223032507, 0.06225352476456643},
    {0.8656312006461737, 0.09515851275888522}, {0.7554044055330014, 0.12462897228094193},
    {0.6178762407402523, 0.14959598940298832}, {0.45801677379931577, 0.16915651913593852},
    {0.2816035477295469, 0.1826034136697985}, {0.09501250865898939, 0.18945060818762016},
};
// clang-format on

/// Empty for an order that is not offered.
std::span<const Node> halfRuleOf(int order)
{
    if (order == 16) return kHalfRuleOf16;
    // Each row has room for four nodes, but order 4 fills only two, so the view is cut to the
    // nodes in use.
    if (order == 4 || order == 8) return std::span(kHalfRules[order - 1]).first(order / 2);
    return {};
}

/// Point `index`, from the left, of the rule of `points` points.
Node nodeOf(int points, int index)
{
    // The left half is the row with its signs turned, the right half the same row read backwards.
    // With 3 points, indexes 0, 1, 2 give -half[0], half[1] (the middle) and half[0]. The count
    // must be from 1 to 8.
    const auto& half = kHalfRules[points - 1];
    if (index < points / 2) return {-half[index].abscissa, half[index].weight};
    return half[points - 1 - index];
}

struct Interval {
    // For [2, 6] the middle is 4 and the half width 2, so abscissa -0.5 lands on 3. If b is below
    // a, the half width is negative and the integral changes its sign, as it does when limits are
    // swapped.
    Interval(double a, double b) : middle((a + b) / 2), halfWidth((b - a) / 2) {}

    double at(double abscissa) const { return middle + halfWidth * abscissa; }
    std::array<double, 2> pairAt(const Node& node) const { return {at(-node.abscissa), at(node.abscissa)}; }

    double middle;
    double halfWidth;
};

} // namespace

int YkGaussQuad1D(void* data, YkIntegrand1D integrand, double a, double b, int order, double* integral)
{
    *integral = 0;
    const std::span<const Node> rule = halfRuleOf(order);
    if (rule.empty()) return kUnsupportedOrder;

    const Interval interval(a, b);
    // The orders offered are all even, so no node lies in the middle and each stands for two
    // points. An odd rule would count its middle point twice here.
    for (const Node& node : rule) {
        double sum = 0;
        for (const double x : interval.pairAt(node)) {
            double value = 0;
            // On a failure the integral holds the sum of the nodes finished so far, not yet scaled
            // by the half width.
            if (const int failure = integrand(data, x, &value)) return failure;
            sum += value;
        }
        *integral += sum * node.weight;
    }
    *integral *= interval.halfWidth;
    return kOk;
}

int YkGaussQuad2D(void* data, YkIntegrand2D integrand, double ax, double bx, double ay, double by, int order,
                  double* integral)
{
    *integral = 0;
    const std::span<const Node> rule = halfRuleOf(order);
    if (rule.empty()) return kUnsupportedOrder;

    const Interval xRange(ax, bx);
    const Interval yRange(ay, by);
    // A pair of nodes stands for four mirrored points that share one weight. Order 4 has 2 * 2
    // such pairs, hence 16 calls of the integrand.
    const auto addFourPoints = [&](const Node& xNode, const Node& yNode) {
        double sum = 0;
        for (const double y : yRange.pairAt(yNode)) {
            for (const double x : xRange.pairAt(xNode)) {
                double value = 0;
                if (const int failure = integrand(data, x, y, &value)) return failure;
                sum += value;
            }
        }
        *integral += sum * (yNode.weight * xNode.weight);
        return kOk;
    };

    for (const Node& xNode : rule)
        for (const Node& yNode : rule)
            if (const int failure = addFourPoints(xNode, yNode)) return failure;
    *integral *= xRange.halfWidth * yRange.halfWidth;
    return kOk;
}

int YkGQIntegral1D(void* data, YkIntegrand1D integrand, double a, double b, int segments, int points,
                   int components, double* integrals)
{
    // Checked before anything is written, since the local arrays have no room for more. The
    // caller's integrals keep their old contents in this case, while a bad number of points leaves
    // them at zero.
    if (components > kMaxComponents) return kFailure;
    std::fill_n(integrals, components, 0.0);
    if (points < 1) return kFailure;
    // Larger requests are cut down, not refused: 12 points give the rule of 8.
    points = std::min(points, kMaxPoints);

    // Not cleared between calls, so the integrand has to set every component each time.
    double values[kMaxComponents] = {};
    const double width = (b - a) / segments;
    double start = a;
    // The start advances by repeated addition; computing it as a + done * width would round
    // differently. Without segments the loop is skipped and the integrals stay 0.
    for (int done = 0; done < segments; ++done, start += width) {
        const Interval segment(start, start + width);
        double sums[kMaxComponents] = {};
        for (int index = 0; index < points; ++index) {
            const Node node = nodeOf(points, index);
            if (const int failure = integrand(data, segment.at(node.abscissa), values)) return failure;
            for (int i = 0; i < components; ++i) sums[i] += values[i] * node.weight;
        }
        // A segment is added only when all its points have succeeded, so after a failure the
        // integrals cover the finished segments.
        for (int i = 0; i < components; ++i) integrals[i] += segment.halfWidth * sums[i];
    }
    return kOk;
}
