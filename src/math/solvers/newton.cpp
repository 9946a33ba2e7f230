// A damped Newton-Raphson iteration. Its measure of a point is the sum of |residual| / tolerance.
#include "tesk/math/equations.h"

#include "math/tolerance.h"
#include "tesk/math/dense_solvers.h"
#include "tesk/math/module.h"
#include "tools/memory/block.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace tesk;

namespace {

constexpr int kOutOfMemory = 2;

constexpr int kVersionWithPartialSteps = 1900;
constexpr int kVersionWithRestart = 2000;

constexpr int kMaxIterations = 30;
// The shares tried are 1, 1/2, 1/4 and so on, the last being 1/512.
constexpr int kMaxHalvings = 9;
constexpr int kMaxFruitlessSteps = 2;

// Early in a run, a step that helps half of the equations is taken when five halvings have found no better.
constexpr int kIterationsWithPartialSteps = 6;
constexpr int kHalvingsBeforePartialStep = 5;

/// A measure below this, for each equation, is good enough to stop at the first step that fails.
constexpr double kNearlyExact = 1e-6;

constexpr double kRestartOffsetPerRange = 0.0001;

// Borrows the caller's arrays, which must outlive the run. The bounds alternate low and high, so
// variable 2 has its own at `bounds[4]` and `bounds[5]`.
struct Problem {
    int n;
    bool takesFirstStepUnchecked;
    YkEqnSystemFn system;
    void* data;
    const double* bounds;
    const double* periodic;
    const double* scales;
    const double* tolerances;

    double low(int variable) const { return bounds[2 * variable]; }
    double high(int variable) const { return bounds[2 * variable + 1]; }
    double range(int variable) const { return high(variable) - low(variable); }
    bool wraps(int variable) const { return periodic[variable] != 0 && range(variable) > 0; }
};

/// The work arrays: within the object for a small system, else allocated.
class WorkSpace {
public:
    /// @return false when memory runs out.
    bool reserve(std::int64_t n)
    {
        // One block holds the five vectors and the n by n matrix: 24 values for n = 3. The count
        // is 64 bits wide because n * n passes the range of an int from n = 46341.
        double* next = values_.reserve((n + kVectors) * n);
        if (!next) return false;
        jacobian = rows_.reserve(n);
        if (!jacobian) return false;
        order = order_.reserve(n);
        if (!order) return false;

        const auto take = [&] { return std::exchange(next, next + n); };
        for (double** vector : {&residuals, &acceptedResiduals, &answer, &step, &beforeStep})
            *vector = take();
        std::generate_n(jacobian, n, take);
        return true;
    }

    // For a small system these point into the object itself, so it must not be copied or moved
    // once `reserve` has run.
    double* residuals = nullptr;
    double* acceptedResiduals = nullptr;
    double* answer = nullptr;
    double* step = nullptr;
    double* beforeStep = nullptr;
    double** jacobian = nullptr;
    int* order = nullptr;

private:
    static constexpr int kVectors = 5;
    static constexpr int kLargestLocal = 15;

    template <typename T, int LocalCount>
    struct Storage {
        T* reserve(std::int64_t count)
        {
            if (count <= LocalCount) {
                // The local array starts uninitialised; clearing the part in use gives small
                // systems the same zeros as `allocateCleared` gives large ones.
                std::fill_n(local, count, T{});
                return local;
            }
            block = allocateCleared<T>(count);
            return block.get();
        }

        T local[LocalCount];
        Block<T> block;
    };

    Storage<double, (kLargestLocal + kVectors) * kLargestLocal> values_;
    Storage<double*, kLargestLocal> rows_;
    Storage<int, kLargestLocal> order_;
};

/// Each step of the solver returns whether the run goes on.
class NewtonSolver {
public:
    NewtonSolver(const Problem& problem, WorkSpace& work, double* x, double* ratios)
        : problem_(problem), n_(problem.n), work_(work), x_(x), ratios_(ratios)
    {
    }

    /// Starts from `x` and leaves the answer there. @return whether that is within the tolerances.
    bool solve()
    {
        std::copy_n(x_, n_, work_.answer);
        // `attempt` returns true only when it has used up its iterations. A restart therefore
        // follows a run that was still moving and whose last point needed halvings, not one that
        // ended on a failure or a standstill.
        if (attempt() && !hasConverged_ && halvings_ > 0 && YgFtrVersion >= kVersionWithRestart) {
            restartNearby();
            attempt();
        }
        // `x_` may hold a rejected trial by now, so the answer comes from the copy made by
        // `accept`.
        std::copy_n(work_.answer, n_, x_);
        return hasConverged_;
    }

private:
    bool attempt()
    {
        constexpr double kNoMeasureYet = 1e20;
        acceptedMeasure_ = kNoMeasureYet;
        // The order matters: `hasRunAway` must see the point before `settleOnPoint` wraps it, and
        // `takeNewtonStep` uses the residuals and the matrix that the last evaluation in
        // `settleOnPoint` left for the current point. A false ends the attempt for success as well
        // as failure; `hasConverged_` tells which.
        for (iteration_ = 0; iteration_ < kMaxIterations; ++iteration_)
            if (hasRunAway() || !settleOnPoint() || !takeNewtonStep() || standsStill()) return false;
        return true;
    }

    /// The first variable's range serves for all; stored results depend on that.
    void restartNearby()
    {
        // The offsets grow with the index and alternate in sign. With a first range of 100 they
        // are 0, -0.01, 0.02, -0.03, so the first variable stays where it was.
        for (int i = 0; i < n_; ++i)
            x_[i] = work_.answer[i] + kRestartOffsetPerRange * (i % 2 == 0 ? i : -i) * problem_.range(0);
    }

    /// Shortens the step just taken until it has led to a point to go on from.
    bool settleOnPoint()
    {
        std::optional<double> partialShare;
        double share = 1;
        for (halvings_ = 0;; ++halvings_) {
            bringWithinBounds();
            // On the first pass `hasImproved_` still tells of the previous iteration, so a step
            // too small to matter ends the run only if that one brought no improvement.
            if ((iteration_ > 0 && standsStill()) || !evaluate()) return false;

            const double measure = measureOfResiduals();
            hasImproved_ = measure < acceptedMeasure_;
            // The first point has nothing to be compared with, and a negative n from the caller
            // lets the second one pass as well, even if it is worse.
            if (hasImproved_ || iteration_ == 0 || (iteration_ == 1 && problem_.takesFirstStepUnchecked)) {
                accept(measure);
                return !isSolvedWithin(kTiny);
            }
            if (isSolvedWithin(kNearlyExact)) return false;

            // Keeps the first share that qualifies, which is the longest, while shorter ones are
            // still tried for a real improvement.
            if (!partialShare && suitsPartialStep()) partialShare = share;
            if (partialShare && halvings_ == kHalvingsBeforePartialStep) {
                moveBy(*partialShare);
                // The point is not accepted: the answer and the accepted measure stay, and the
                // next step merely starts from here. It is evaluated again because the residuals
                // and the matrix belong to the shortest trial.
                return evaluate();
            }
            // The first time that all halvings fail, the run goes on from the 1/512 point; the
            // second time ends it. The count carries over into a restart.
            if (halvings_ == kMaxHalvings) return ++fruitlessSteps_ < kMaxFruitlessSteps;
            moveBy(share *= 0.5);
        }
    }

    bool takeNewtonStep()
    {
        // `step` goes into the solver as the right-hand side and comes back as the solution of
        // jacobian * step = -residuals. The full step is then taken untested, for `settleOnPoint`
        // to judge in the next iteration.
        for (int i = 0; i < n_; ++i) work_.step[i] = -work_.residuals[i];
        if (YkMatFullPvtLuD(work_.jacobian, n_, work_.order) != kOk ||
            YkMatFullPvtFBS(n_, work_.jacobian, work_.order, work_.step) != kOk)
            return false;
        std::copy_n(x_, n_, work_.beforeStep);
        moveBy(1);
        return true;
    }

    void moveBy(double shareOfStep)
    {
        for (int i = 0; i < n_; ++i) x_[i] = work_.beforeStep[i] + shareOfStep * work_.step[i];
    }

    void bringWithinBounds()
    {
        // One turn is all it takes but for rounding, which must not keep the loops going either.
        constexpr int kMaxTurns = 3;

        for (int i = 0; i < n_; ++i) {
            double& x = x_[i];
            const double low = problem_.low(i);
            const double high = problem_.high(i);
            if (problem_.wraps(i)) {
                for (int turns = 0; x > high && turns < kMaxTurns; ++turns) x -= problem_.range(i);
                for (int turns = 0; x < low && turns < kMaxTurns; ++turns) x += problem_.range(i);
            }
            if (x < low || x > high) {
                const double bound = x < low ? low : high;
                // Shortens the step along with the point, so that later halvings divide the part
                // within the bounds. From 8 with a step of 4 and a bound at 10, the step becomes 2
                // and the first halving tries 9.
                work_.step[i] += bound - x;
                x = bound;
            }
        }
    }

    bool evaluate() { return problem_.system(x_, work_.residuals, work_.jacobian, problem_.data) == kOk; }

    /// A smaller measure does not put every residual within its tolerance, so a point that has them all
    /// there gives way only to another such.
    void accept(double measure)
    {
        // The measure and residuals follow the new point even when the answer stays behind at an
        // earlier solution, so later trials are compared with the point the run has reached.
        acceptedMeasure_ = measure;
        std::copy_n(work_.residuals, n_, work_.acceptedResiduals);

        const bool isSolution = countOf([&](int i) { return sizeOf(i) <= problem_.tolerances[i]; }) == n_;
        if (hasConverged_ && !isSolution) return;
        hasConverged_ = isSolution;
        std::copy_n(x_, n_, work_.answer);
        for (int i = 0; ratios_ && i < n_; ++i) ratios_[i] = ratioOf(i);
    }

    double sizeOf(int residual) const { return std::abs(work_.residuals[residual]); }
    double ratioOf(int residual) const { return sizeOf(residual) / problem_.tolerances[residual]; }

    double measureOfResiduals() const
    {
        double sum = 0;
        for (int i = 0; i < n_; ++i) sum += ratioOf(i);
        return sum;
    }

    bool isSolvedWithin(double measureEach) const
    {
        return hasConverged_ && acceptedMeasure_ < n_ * measureEach;
    }

    bool suitsPartialStep() const
    {
        const auto hasDropped = [&](int i) { return sizeOf(i) < std::abs(work_.acceptedResiduals[i]); };
        // The halving of `n_` rounds down: of five equations, two that have dropped are enough.
        return YgFtrVersion >= kVersionWithPartialSteps && n_ > 2 &&
               iteration_ < kIterationsWithPartialSteps && countOf(hasDropped) >= n_ / 2;
    }

    bool hasRunAway() const
    {
        const auto isFarOut = [&](int i) {
            const double period = problem_.range(i);
            // With bounds 0 and 360 the limits are -360 and 720; a variable that does not wrap is
            // not tested, since it gets clamped.
            return problem_.wraps(i) &&
                   (x_[i] > problem_.high(i) + period || x_[i] < problem_.low(i) - period);
        };
        return countOf(isFarOut) > 0;
    }

    bool standsStill() const
    {
        const auto moves = [&](int i) { return std::abs(work_.step[i]) > problem_.scales[i] * kTiny; };
        return !hasImproved_ && countOf(moves) == 0;
    }

    template <typename Predicate>
    int countOf(Predicate holdsFor) const
    {
        int count = 0;
        for (int i = 0; i < n_; ++i) count += holdsFor(i);
        return count;
    }

    const Problem& problem_;
    int n_;
    WorkSpace& work_;
    double* x_;
    double* ratios_;

    int iteration_ = 0;
    int halvings_ = 0;
    int fruitlessSteps_ = 0;
    double acceptedMeasure_ = 0;
    bool hasImproved_ = false;
    bool hasConverged_ = false;
};

} // namespace

int YkEqnSolvNR(int n, YkEqnSystemFn system, void* data, const double* bounds, const double* periodic,
                const double* start, const double* scales, const double* tolerances, double* x,
                int* notConverged, double* ratios)
{
    WorkSpace work;
    if (!work.reserve(std::abs(std::int64_t{n}))) return kOutOfMemory;

    // The sign of n is a flag: -3 means three variables with the first step unchecked.
    const Problem problem{std::abs(n), n < 0, system, data, bounds, periodic, scales, tolerances};
    if (x != start) std::copy_n(start, problem.n, x);
    return *notConverged = resultOf(NewtonSolver(problem, work, x, ratios).solve());
}
