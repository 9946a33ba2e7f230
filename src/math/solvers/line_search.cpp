// Brackets an optimum along a line, and narrows the bracket by three parabolic steps.
#include "math/solvers/optimisation.h"

#include "math/tolerance.h"

#include <algorithm>
#include <cmath>

namespace tesk {
namespace {

constexpr int kFirstDivisor = 64;
constexpr double kFirstStep = 1.0 / kFirstDivisor;
constexpr int kRefinements = 3;
constexpr double kGoldenRatio = 0.61803399;

/// A step along the line, and the objective's value there.
struct Probe {
    double t = 0;
    double value = 0;
};

class LineSearch {
public:
    LineSearch(const OptimisationProblem& problem, const Sample& from, std::span<const double> direction)
        : problem_(problem), x_(from.x), direction_(direction), left_{0, from.value}
    {
    }

    int run(Sample& found)
    {
        if (const int failure = findImprovement()) return failure;
        if (best_.t == kFirstStep) {
            if (const int failure = expand()) return failure;
        }
        for (int done = 0; done < kRefinements && !hasReachedBound(); ++done)
            if (const int failure = refine()) return failure;

        std::copy(x_.begin(), x_.end(), found.x.begin());
        move(found.x, best_.t);
        found.value = best_.value;
        return kOk;
    }

private:
    void move(std::span<double> x, double t) const
    {
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::abs(direction_[i]) > kTiny) x[i] += direction_[i] * t;
    }

    /// The point is moved there and back rather than copied: the rounding that leaves is in stored results.
    int evaluate(double t, Probe& probe) const
    {
        probe.t = t;
        move(x_, t);
        const int result = problem_.evaluate(x_.data(), probe.value);
        move(x_, -t);
        return result;
    }

    bool isBetter(const Probe& probe, const Probe& than) const
    {
        return problem_.isBetter(probe.value, than.value);
    }
    bool hasReachedBound() const { return best_.t >= 1; }

    /// Shortens the step, by 1/32, then by 1/16 and so on to 1/2, until it improves on the start.
    int findImprovement()
    {
        right_.t = 1;
        for (int divisor = kFirstDivisor; divisor > 1; divisor /= 2) {
            if (const int failure = evaluate(right_.t / divisor, best_)) return failure;
            if (isBetter(best_, left_)) return kOk;
            right_ = best_;
        }
        return kNoProgress;
    }

    /// Doubles the step for as long as that improves the value.
    int expand()
    {
        while (!hasReachedBound()) {
            if (const int failure = evaluate(2 * best_.t, right_)) return failure;
            if (!isBetter(right_, best_)) break;
            left_ = best_;
            best_ = right_;
        }
        return kOk;
    }

    /// The vertex of the parabola through the bracket; if that is flat, a golden section of the wider side.
    double nextStep() const
    {
        const double leftWidth = best_.t - left_.t;
        const double rightWidth = right_.t - best_.t;
        const double p = (best_.value - right_.value) * leftWidth;
        const double q = (best_.value - left_.value) * -rightWidth;
        if (std::abs(p - q) > kTiny) return best_.t - 0.5 * (p * leftWidth + q * rightWidth) / (p - q);
        return best_.t + kGoldenRatio * (rightWidth > leftWidth ? rightWidth : -leftWidth);
    }

    int refine()
    {
        Probe probe;
        if (const int failure = evaluate(nextStep(), probe)) return failure;

        const Probe nearer = probe.t < best_.t ? probe : best_;
        const Probe farther = probe.t < best_.t ? best_ : probe;
        if (isBetter(nearer, farther)) {
            best_ = nearer;
            right_ = farther;
        } else {
            left_ = nearer;
            best_ = farther;
        }
        return kOk;
    }

    const OptimisationProblem& problem_;
    std::span<double> x_;
    std::span<const double> direction_;
    Probe left_;
    Probe best_;
    Probe right_;
};

} // namespace

int searchLine(const OptimisationProblem& problem, const Sample& from, std::span<const double> direction,
               Sample& found)
{
    return LineSearch(problem, from, direction).run(found);
}

} // namespace tesk
