/*
 * Runs YkOptimMarch on small functions whose optimum is known and checks where it ends, which
 * points it evaluates and why it stops. A March holds the arguments of one run and also its
 * record: run() passes the March to the objective through the data pointer, the objective logs
 * each point in visited, and the search writes x and best back in place. The hooks and stop flags
 * are global, so a test sets them before it calls run().
 */
#include "tesk/math/optimiser.h"

#include "support/faults.h"
#include "tesk/tools/escape.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace tesk::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using Values = std::vector<double>;

double bowl(const double* x)
{
    return 1 + std::pow(x[0] - 0.3, 2) + 2 * std::pow(x[1] - 0.6, 2);
}

// The minimum is 1 at (0.9, 0.81), on a curved floor where x[1] is the square of x[0]. March's
// default start (0.1, 0.9) gives 1 + 0.64 + 79.21 = 80.85.
double valley(const double* x)
{
    return 1 + std::pow(x[0] - 0.9, 2) + 100 * std::pow(x[1] - x[0] * x[0], 2);
}

double slope(const double* x)
{
    return -x[0] - x[1];
}

// An aggregate, so a test names just the fields it changes, in their order of declaration. A run
// overwrites x, best and visited, so a fresh start needs a new March or a copy.
struct March {
    std::function<double(const double*)> function = bowl;
    Values x = {0.1, 0.9};
    Values bounds = {0, 1, 0, 1};
    int maximise = 0;
    double tolerance = 0;
    int maxIterations = 50;
    std::function<int(int evaluation)> resultOf = [](int) { return 0; };

    // Not a number at first, so that a run which never wrote its result can be told from one that
    // did.
    double best = NAN;
    std::vector<Values> visited = {};

    int run()
    {
        const auto objective = [](void* data, double* at, double* value) {
            March& march = *static_cast<March*>(data);
            // Logged before resultOf is asked, so that size() is already the number of this
            // evaluation, 1 for the start point.
            march.visited.emplace_back(at, at + march.x.size());
            *value = march.function(at);
            return march.resultOf(static_cast<int>(march.visited.size()));
        };
        return YkOptimMarch(maximise, static_cast<int>(x.size()), objective, this, bounds.data(), tolerance,
                            maxIterations, x.data(), &best);
    }
};

/// The hooks that ran, a letter each; the one named here gives that result.
std::string trace;
std::pair<char, int> stoppingHook;

// The letter is a template argument because hooks are plain function pointers: each letter needs a
// function of its own.
template <char Letter>
int traced(void* /*argument*/)
{
    trace += Letter;
    return stoppingHook.first == Letter ? stoppingHook.second : 0;
}

void traceHooks()
{
    trace.clear();
    // The order is that of the struct's members: iteration start and end, before and after a
    // difference, before and after the line search, step accepted. A full iteration over two
    // variables thus reads S()()[]AE. With the last member, the gradient supplier, null, the
    // search takes differences itself.
    YgOptimMarchReactor = {traced<'S'>, traced<'E'>, traced<'('>, traced<')'>,
                           traced<'['>, traced<']'>, traced<'A'>, nullptr};
}

std::ptrdiff_t iterationsOf(March march)
{
    traceHooks();
    EXPECT_EQ(march.run(), 0);
    return std::count(trace.begin(), trace.end(), 'S');
}

TEST(Optimiser, FindsAMinimumOrAMaximum)
{
    for (March march :
         {March{}, March{.function = [](const double* x) { return -bowl(x); }, .maximise = 1}}) {
        EXPECT_EQ(march.run(), 0);
        EXPECT_THAT(march.x, Pointwise(DoubleNear(2e-3), {0.3, 0.6}));
        EXPECT_NEAR(march.best, march.function(march.x.data()), 1e-14);
    }
}

TEST(Optimiser, SlidesAlongItsBoundsAndStaysWithinThem)
{
    for (const Values& start : {Values{0.5, 0}, Values{1, 0}}) {
        March march{.function = slope, .x = start};
        EXPECT_EQ(march.run(), 0);
        EXPECT_EQ(YkOptimNoGradient(), 1);
        EXPECT_THAT(march.x, Pointwise(DoubleNear(2e-7), {1.0, 1.0}));
        // Lying within 0.5 of 0.5 means lying in [0, 1]; the 1e-15 allows for rounding.
        EXPECT_THAT(march.visited, testing::Each(testing::Each(DoubleNear(0.5, 0.5 + 1e-15))));
    }

    // Far enough from its bound a variable goes on to it.
    March march{.function = slope, .x = {1 - 5e-5, 0}};
    EXPECT_EQ(march.run(), 0);
    EXPECT_NEAR(march.x[0], 1, 1e-12);
}

TEST(Optimiser, HoldsAVariableThatCouldMoveNoFartherThan1e6)
{
    // It stays where it is while the others go on. Once none of them can move either, no bound limits the
    // move, and the gradient fails.
    using Function = double (*)(const double*);
    const Function downhill = [](const double* x) { return -x[0]; };
    // The gaps to the bound, 5e-7 and 1e-7, are under the limit. With one variable nothing else
    // can move; with two, x[1] first travels to its own bound.
    for (const auto& [start, function] : {std::pair(Values{1 - 5e-7}, downhill),
                                          {Values{1 - 5e-7, 0}, slope},
                                          {Values{1 - 1e-7, 0}, slope}}) {
        March march{.function = function, .x = start};
        EXPECT_EQ(march.run(), 1);
        EXPECT_EQ(YkOptimNoGradient(), 0);
        EXPECT_EQ(march.x[0], start[0]);
        if (start.size() == 2) {
            EXPECT_NEAR(march.x[1], 1, 1e-15);
        }
        EXPECT_THAT(march.visited, testing::Each(testing::Each(DoubleNear(0.5, 0.5 + 1e-15))));
    }

    // The first probe of the line search goes 1/64 of the way to the nearest bound along the unit gradient,
    // which still has the held variable in it.
    March march{.function = [](const double* x) { return -x[0] - 2 * x[1] - x[2]; },
                .x = {1 - 1e-7, 0, 0},
                .bounds = {0, 1, 0, 1, 0, 1},
                .maxIterations = 1};
    march.run();
    ASSERT_GE(march.visited.size(), 5U);
    const Values& start = march.visited[0];
    Values gradient;
    for (int i = 0; i < 3; ++i) {
        const Values& displaced = march.visited[i + 1];
        // A difference spans 1e-3 of the range and turns backwards where it would cross the upper
        // bound, as it does for x[0] here.
        const double step = displaced[i] > start[i] ? 1e-3 : -1e-3;
        gradient.push_back(-(march.function(displaced.data()) - march.function(start.data())) / step);
    }
    const double length =
        std::sqrt(std::inner_product(gradient.begin(), gradient.end(), gradient.begin(), 0.0));
    // The unit gradient is about (1, 2, 1) / sqrt(6), so x[1] meets its bound first, at a reach of
    // sqrt(6) / 2, and the probe lands near 1/64 and 1/128. The length cancels out except for its
    // rounding, but the comparison below is exact and needs the same arithmetic.
    const double reach = std::min(1 / (gradient[1] / length), 1 / (gradient[2] / length));
    EXPECT_THAT(march.visited[4], ElementsAre(march.visited[3][0], gradient[1] / length * reach * 0x1p-6,
                                              gradient[2] / length * reach * 0x1p-6));
}

TEST(Optimiser, AVariableWithEqualBoundsStaysPut)
{
    March march{.bounds = {0.1, 0.1, 0, 1}};
    EXPECT_EQ(march.run(), 0);
    EXPECT_THAT(march.x, ElementsAre(0.1, DoubleNear(0.6, 1e-3)));
}

Values positionsVisited(March march)
{
    EXPECT_EQ(march.run(), 0);
    Values positions;
    for (const Values& point : march.visited) positions.push_back(point[0]);
    return positions;
}

TEST(Optimiser, DoublesItsStepAndThenFitsParabolas)
{
    const March march{.function = [](const double* x) { return std::pow(x[0] - 5, 2); },
                      .x = {0},
                      .bounds = {0, 64},
                      .maxIterations = 1};
    // The difference is 64 / 1000 and the first probe 64 / 64. Doubling finds 16, 9 and 1 at 1, 2
    // and 4, then 9 at 8, which brackets the minimum. The function is itself a parabola, so the
    // fits land on 5; the last point lies the golden fraction of the way from 5 to 8.
    EXPECT_THAT(positionsVisited(march),
                Pointwise(DoubleNear(1e-12), Values{0, 0.064, 1, 2, 4, 8, 5, 5, 5 + 0.61803399 * 3}));
}

TEST(Optimiser, LengthensItsDifferencesOnAPlateauAndShortensThemAtAKink)
{
    const March flat{.function = [](const double*) { return 1; }, .x = {1000}, .bounds = {0, 1000}};
    // From the upper bound the differences go backwards, by 1, 3 and 9.
    EXPECT_THAT(positionsVisited(flat), ElementsAre(1000, 999, 997, 991));
    EXPECT_EQ(YkOptimNoGradient(), 1);

    // The forward difference at 0 sees a slope of 1 and sends the search left, where the value
    // rises too. The probes start a 64th of the way to -1 and shrink by 32, 16, 8, 4 and 2. When
    // all six fail, the difference is cut to a fifth, and the third round is the last.
    Values expected = {0};
    for (const double difference : {0.002, 0.0004, 0.00008})
        expected.insert(expected.end(),
                        {difference, -0x1p-6, -0x1p-11, -0x1p-15, -0x1p-18, -0x1p-20, -0x1p-21});
    const March kink{.function = [](const double* x) { return std::abs(x[0]); }, .x = {0}, .bounds = {-1, 1}};
    EXPECT_THAT(positionsVisited(kink), Pointwise(DoubleNear(1e-15), expected));
    EXPECT_EQ(YkOptimNoGradient(), 1);

    EXPECT_EQ(March{.maxIterations = 1}.run(), 0);
    EXPECT_EQ(YkOptimNoGradient(), 0);
}

TEST(Optimiser, EndsByItsStopRules)
{
    // A constant shift leaves the valley's shape alone, so a changed count comes from rules that
    // look at the value itself. The run can gain about 80 at most, which is large beside valley's
    // own values but under 1e-5 of farAbove's.
    const auto below = [](const double* x) { return valley(x) - 1000; };
    const auto farAbove = [](const double* x) { return valley(x) + 1e7; };
    EXPECT_EQ(iterationsOf({.maxIterations = 0}), 0);
    EXPECT_EQ(iterationsOf({.function = valley, .maxIterations = 2}), 2);
    EXPECT_EQ(iterationsOf({.function = valley, .tolerance = 1000}), 1);
    EXPECT_EQ(iterationsOf({.function = valley}), 7) << "large improvements count as stalls";
    EXPECT_GT(iterationsOf({.function = farAbove}), 7) << "small ones do not";
    EXPECT_GT(iterationsOf({.function = below, .tolerance = 1000}), 1);

    // The stop flag alone changes nothing; with the running flag set as well, the run ends after
    // one iteration, still with result 0.
    YgOptimStopFlag = 1;
    EXPECT_EQ(iterationsOf({.function = valley}), 7);
    YgOptimIsRunning = 1;
    EXPECT_EQ(iterationsOf({.function = valley}), 1);
}

TEST(Optimiser, EachHookCanEndTheRun)
{
    // The start, accepted and end hooks pass their own result on, while those around a difference
    // turn 5 into 1. Before the line search 5 is passed on, but -5 ends the run with 0, as if no
    // gradient were left.
    const struct {
        std::pair<char, int> hook;
        const char* trace;
        int result;
    } cases[] = {
        {{'S', -5}, "S", -5},      {{'(', 5}, "S(", 1},        {{')', 5}, "S()", 1},
        {{'[', 5}, "S()()[", 5},   {{'[', -5}, "S()()[", 0},   {{']', -5}, "S()()[]", 1},
        {{'A', 5}, "S()()[]A", 5}, {{'E', 5}, "S()()[]AE", 5},
    };
    for (const auto& [hook, expectedTrace, result] : cases) {
        traceHooks();
        stoppingHook = hook;
        March march;
        EXPECT_EQ(march.run(), result) << expectedTrace;
        EXPECT_EQ(trace, expectedTrace);
        EXPECT_EQ(YkOptimNoGradient(), result == 0);
        EXPECT_EQ(march.x == March{}.x, hook.first != 'E') << "the best point moves after the step's hook";
    }
}

TEST(Optimiser, HooksGetTheirArguments)
{
    // Static, because the hooks are plain function pointers: their lambdas can capture nothing but
    // can still reach statics.
    static March march{.maxIterations = 1};
    static std::vector<int> indices;
    static Values accepted;
    YsOptimReactor& hooks = YgOptimMarchReactor;
    hooks.onIterationStart = hooks.onBeforeLineSearch =
        hooks.onAfterLineSearch = [](void* data) -> int { return data != &march; };
    hooks.onIterationEnd = [](void* nothing) -> int { return nothing != nullptr; };
    hooks.onBeforeDifference = hooks.onAfterDifference = [](void* index) {
        indices.push_back(*static_cast<int*>(index));
        return 0;
    };
    hooks.onStepAccepted = [](void* point) {
        accepted.assign(static_cast<double*>(point), static_cast<double*>(point) + 2);
        return 0;
    };

    EXPECT_EQ(march.run(), 0);
    EXPECT_THAT(indices, ElementsAre(0, 0, 1, 1));
    EXPECT_EQ(accepted, march.x);
}

TEST(Optimiser, TheHostCanSupplyTheGradient)
{
    traceHooks();
    // Set after traceHooks(), which would put a null supplier back. The gradient points downhill,
    // so it is minus the derivative of bowl.
    YgOptimMarchReactor.gradientSupplier = [](void* block) {
        const auto& arguments = *static_cast<YsOptimGradientArgs*>(block);
        EXPECT_NEAR(arguments.value, bowl(arguments.x), 1e-14);
        EXPECT_EQ(arguments.bounds, static_cast<March*>(arguments.data)->bounds.data());
        arguments.gradient[0] = -2 * (arguments.x[0] - 0.3);
        arguments.gradient[1] = -4 * (arguments.x[1] - 0.6);
        return 0;
    };
    March march;
    EXPECT_EQ(march.run(), 0);
    EXPECT_THAT(march.x, Pointwise(DoubleNear(1e-4), {0.3, 0.6}));
    EXPECT_EQ(trace.find('('), std::string::npos);

    YgOptimMarchReactor.gradientSupplier = [](void*) { return -5; };
    EXPECT_EQ(March{}.run(), 1);
}

TEST(Optimiser, AFailingObjectiveEndsTheRunOrOnlyALineSearch)
{
    const auto failingAt = [](int failing, int failure) {
        March march{.resultOf = [=](int evaluation) { return evaluation == failing ? failure : 0; }};
        const int result = march.run();
        return std::pair(result, march.x != March{}.x);
    };
    // Evaluation 1 is the start, 2 and 3 are the differences and 4 is the first probe of the line
    // search. A failed start passes its code on and a failed difference gives 1. In the line
    // search 9 ends the run, while -9 ends just that search: the run goes on, moves x and returns
    // 0.
    EXPECT_EQ(failingAt(1, -9), std::pair(-9, false));
    EXPECT_EQ(failingAt(2, 9), std::pair(1, false));
    EXPECT_EQ(failingAt(4, 9), std::pair(9, false));
    EXPECT_EQ(failingAt(4, -9), std::pair(0, true));
    EXPECT_EQ(March{.function = [](const double*) { return NAN; }}.run(), 1);
}

TEST(Optimiser, AnEscapeEndsTheRunWithTheBestPointSoFar)
{
    // These fall on the start, a difference, the first probe and a later point; just the last
    // comes after x has moved.
    for (const int escaping : {1, 2, 4, 20}) {
        March march{.resultOf = [=](int evaluation) {
            YgEscapeFlag = evaluation == escaping;
            return 0;
        }};
        EXPECT_EQ(march.run(), 1);
        EXPECT_EQ(march.visited.size(), escaping);
        EXPECT_NEAR(march.best, bowl(march.x.data()), 1e-14);
        EXPECT_EQ(march.x != March{}.x, escaping == 20);
    }
}

TEST(Optimiser, NeedsAVariableAndMemory)
{
    March empty{.x = {}};
    EXPECT_EQ(empty.run(), 1);
    EXPECT_TRUE(std::isnan(empty.best));

    sweep<AllocationFault>([](auto attempt) {
        March march;
        int result = -1;
        const bool failed = attempt([&] { result = march.run(); });
        // As a number failed is 1 or 0, so it states both outcomes: a failed run returns 1, sets
        // best to 0 and leaves x alone, and a completed one returns 0 with best near 1 and x
        // moved.
        EXPECT_EQ(result, failed);
        EXPECT_EQ(march.best == 0, failed);
        EXPECT_EQ(march.x == March{}.x, failed);
    });
}

} // namespace
} // namespace tesk::test
