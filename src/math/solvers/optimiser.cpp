/*
 * Improves a point step by step within bounds: each iteration finds a direction, searches along it
 * and keeps the best point seen. `March` does the work on scratch memory owned by `YkOptimMarch`,
 * which copies the best point back to the caller. Hooks and stop flags are globals that the host
 * sets, and a nonzero result from a hook ends the run. Whether a run ended for want of progress is
 * kept in a variable shared by all runs, so it must be read before the next one starts.
 */
#include "tesk/math/optimiser.h"

#include "math/solvers/optimisation.h"
#include "tools/memory/block.h"

#include <algorithm>
#include <cmath>

using namespace tesk;

YsOptimReactor YgOptimMarchReactor;
int YgOptimStopFlag;
int YgOptimIsRunning;

namespace {

constexpr double kFirstStepPerRange = 0.001;

// A gradient lost in rounding wants longer differences; one that led nowhere wants shorter ones.
constexpr int kTries = 3;
constexpr double kStepGrowth = 3.0;
// The difference steps are not reset between iterations, so growth and shrinkage carry over to
// later directions.
constexpr double kStepShrinkage = 0.2;

constexpr int kFirstIterationThatCanStall = 4;
constexpr int kMaxStalls = 3;
constexpr double kSmallImprovement = 1e-6;

// Also set when directions were found but no line search along them made progress, as both end in
// a negative result.
bool lastRunFoundNoGradient = false;

/// The host sets the flags from its user interface, which need not be the thread that computes.
bool hostWantsStop()
{
    return std::atomic_ref(YgOptimStopFlag).load(std::memory_order_relaxed) != 0 &&
           std::atomic_ref(YgOptimIsRunning).load(std::memory_order_relaxed) != 0;
}

void copySample(const Sample& from, Sample& to)
{
    // The coordinates are spans into the scratch memory. Assigning the whole sample would make
    // both share one array, so the elements are copied.
    std::copy(from.x.begin(), from.x.end(), to.x.begin());
    to.value = from.value;
}

class March {
public:
    static constexpr std::int64_t kArrays = 5;

    /// `scratch` has `kArrays` values for each variable.
    March(const OptimisationProblem& problem, const double* start, double* scratch) : problem_(problem)
    {
        for (std::span<double>* array : {&best_.x, &current_.x, &found_.x, &direction_, &steps_}) {
            *array = std::span(scratch, problem.n);
            scratch += problem.n;
        }
        for (int i = 0; i < problem.n; ++i) {
            best_.x[i] = current_.x[i] = start[i];
            steps_[i] = kFirstStepPerRange * std::abs(problem.high(i) - problem.low(i));
        }
    }

    const Sample& best() const { return best_; }

    int run(double relativeTolerance, int maxIterations)
    {
        const YsOptimReactor& hooks = YgOptimMarchReactor;
        if (const int failure = problem_.evaluate(current_.x.data(), best_.value)) return failure;
        current_.value = best_.value;

        for (int done = 0; done < maxIterations; ++done) {
            if (const int stop = callHook(hooks.onIterationStart, problem_.data)) return stop;
            if (const int failure = findBetterPoint()) {
                lastRunFoundNoGradient = failure < 0;
                return lastRunFoundNoGradient ? kOk : failure;
            }

            // Must be taken before the copy, which makes the two values equal.
            const double change = std::abs(found_.value - current_.value);
            copySample(found_, current_);
            if (const int stop = callHook(hooks.onStepAccepted, current_.x.data())) return stop;
            const bool hasImproved = problem_.isBetter(found_.value, best_.value);
            if (hasImproved) copySample(found_, best_);

            if (relativeTolerance > 0 && change < best_.value * relativeTolerance) break;
            // `hasStalled` counts as it tests, and is first called in the fourth iteration. It
            // needs four stalls in a row, so the seventh iteration is the earliest that can end
            // this way.
            if (done + 1 >= kFirstIterationThatCanStall && hasStalled(hasImproved, change)) break;
            // A stop by the host counts as a normal end: the result is `kOk`, and `onIterationEnd`
            // is skipped.
            if (hostWantsStop()) break;
            if (const int stop = callHook(hooks.onIterationEnd, nullptr)) return stop;
        }
        return kOk;
    }

private:
    /// @return 0; a negative result when there is none; or the result that ends the run.
    int findBetterPoint()
    {
        const YsOptimReactor& hooks = YgOptimMarchReactor;
        for (int tries = 0; tries < kTries; ++tries) {
            const int directed = findDirection(problem_, current_, steps_, direction_);
            if (directed > 0) return directed;
            if (directed < 0) {
                scaleSteps(kStepGrowth);
                continue;
            }

            if (const int stop = callHook(hooks.onBeforeLineSearch, problem_.data)) return stop;
            const int searched = searchLine(problem_, current_, direction_, found_);
            // This hook runs even after a failed search, and its own failure replaces the result
            // of the search.
            if (callHook(hooks.onAfterLineSearch, problem_.data) != kOk) return kFailure;
            if (searched >= 0) return searched;
            scaleSteps(kStepShrinkage);
        }
        return kNoProgress;
    }

    void scaleSteps(double factor)
    {
        for (double& step : steps_) step *= factor;
    }

    /// Large improvements count as stalls too. That looks reversed, but it decides where stored runs ended.
    bool hasStalled(bool hasImproved, double change)
    {
        const bool isSmallImprovement = hasImproved && change < std::abs(best_.value * kSmallImprovement);
        stalls_ = isSmallImprovement ? 0 : stalls_ + 1;
        return stalls_ > kMaxStalls;
    }

    // Held by value because `YkOptimMarch` passes a temporary, which a reference would outlive.
    OptimisationProblem problem_;
    Sample best_;
    Sample current_;
    Sample found_;
    std::span<double> direction_;
    std::span<double> steps_;
    int stalls_ = 0;
};

} // namespace

int YkOptimMarch(int maximise, int n, YkOptimObjective objective, void* data, const double* bounds,
                 double relativeTolerance, int maxIterations, double* x, double* best)
{
    lastRunFoundNoGradient = false;
    if (n < 1) return kFailure;

    const Block<double> scratch = allocate<double>(March::kArrays * n);
    if (!scratch) {
        *best = 0;
        return kFailure;
    }

    March march({maximise, n, objective, data, bounds}, x, scratch.get());
    const int result = march.run(relativeTolerance, maxIterations);
    *best = march.best().value;
    // Done for failures too, so the caller gets the best point reached before the run broke off.
    std::copy_n(march.best().x.begin(), n, x);
    return result;
}

int YkOptimNoGradient()
{
    return lastRunFoundNoGradient;
}
