#include "math/solvers/optimisation.h"

#include "math/tolerance.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace tesk {
namespace {

constexpr double kUnlimited = 1e20;

/// A variable that can follow the direction no farther than this counts as being at its bound.
constexpr double kShortestMove = 1e-6;

/// The rate of improvement along one variable, by a forward difference; a backward one next to the bound.
std::optional<double> slopeAlong(const OptimisationProblem& problem, const Sample& from, int variable,
                                 double step)
{
    double& x = from.x[variable];
    x += step;
    if ((step > 0 && x > problem.high(variable)) || (step < 0 && x < problem.low(variable))) {
        step = -step;
        x += 2 * step;
    }

    int indexForHooks = variable;
    double value = 0;
    if (callHook(YgOptimMarchReactor.onBeforeDifference, &indexForHooks) != kOk) return {};
    const int evaluated = problem.objective(problem.data, from.x.data(), &value);
    if (callHook(YgOptimMarchReactor.onAfterDifference, &indexForHooks) != kOk) return {};
    x -= step;
    if (evaluated != kOk || pollEscape()) return {};

    return (value - from.value) * (problem.maximise ? 1 : -1) / step;
}

bool findGradient(const OptimisationProblem& problem, const Sample& from, std::span<double> steps,
                  std::span<double> gradient)
{
    if (const YkOptimHook supplier = YgOptimMarchReactor.gradientSupplier) {
        YsOptimGradientArgs arguments{steps.data(),      problem.maximise, problem.n,
                                      problem.objective, problem.data,     from.x.data(),
                                      problem.bounds,    from.value,       gradient.data()};
        return supplier(&arguments) == kOk;
    }
    for (int i = 0; i < problem.n; ++i) {
        const std::optional<double> slope = slopeAlong(problem, from, i, steps[i]);
        if (!slope) return false;
        gradient[i] = *slope;
    }
    return true;
}

void dropBlockedComponents(const OptimisationProblem& problem, std::span<const double> x,
                           std::span<double> direction)
{
    for (int i = 0; i < problem.n; ++i) {
        const bool isFixed = problem.low(i) == problem.high(i);
        const bool pushesUp = direction[i] > 0 && x[i] > problem.high(i) - kTiny;
        const bool pushesDown = direction[i] < 0 && x[i] < problem.low(i) + kTiny;
        if (isFixed || pushesUp || pushesDown) direction[i] = 0;
    }
}

/// The distance along a unit direction to the nearest bound that limits the move. A variable that could
/// follow the direction no farther than `kShortestMove` is held where it is, and does not limit the others.
double reachOf(const OptimisationProblem& problem, std::span<const double> x, std::span<double> direction)
{
    double reach = kUnlimited;
    for (int i = 0; i < problem.n; ++i) {
        if (std::abs(direction[i]) < kTiny) continue;
        const double limit = ((direction[i] > 0 ? problem.high(i) : problem.low(i)) - x[i]) / direction[i];
        if (std::abs(limit) > kShortestMove)
            reach = std::min(reach, limit);
        else
            direction[i] = 0;
    }
    return reach;
}

} // namespace

int findDirection(const OptimisationProblem& problem, const Sample& from, std::span<double> steps,
                  std::span<double> direction)
{
    if (!findGradient(problem, from, steps, direction)) return kFailure;
    dropBlockedComponents(problem, from.x, direction);

    const double length =
        std::sqrt(std::inner_product(direction.begin(), direction.end(), direction.begin(), 0.0));
    if (length < std::max(1.0, std::abs(from.value)) * kTiny) return kNoProgress;
    for (double& component : direction) component /= length;

    const double reach = reachOf(problem, from.x, direction);
    if (reach == kUnlimited) return kFailure;

    for (double& component : direction) component *= reach;
    return kOk;
}

} // namespace tesk
