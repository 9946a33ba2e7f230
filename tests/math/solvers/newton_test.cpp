/*
 * Checks the Newton solver YkEqnSolvNR mainly by the points at which it evaluates its system. The
 * Solver struct holds the inputs, calls the solver with itself as the data pointer, and its static
 * evaluate() records each point before asking the system for residuals. Systems are either real
 * equations, such as ring(), or scripted residuals, which fix the whole path in advance: with an
 * identity Jacobian each full step is just minus the residual. Tests that depend on YgFtrVersion
 * set it before they run the solver.
 */
#include "tesk/math_api.h"

#include "support/faults.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace tesk::test {
namespace {

using std::numbers::pi;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Pointwise;
using Values = std::vector<double>;

/// Writes the residuals at `x`, and the entries of the Jacobian that are not those of the identity.
using System = std::function<void(const double* x, double* residuals, double** jacobian)>;

struct Solver {
    System system;
    Values start;
    double low = -1e6;
    double high = 1e6;
    double periodic = 0;
    double tolerance = 1e-9;
    // With -1 the count is passed as a negative number, which makes the solver take its first step
    // unchecked.
    int sign = 1;
    // The evaluation, counted from 1, that reports failure; 0 never matches.
    std::size_t failingEvaluation = 0;

    Values x = {};
    Values ratios = {};
    std::vector<Values> visited = {};

    int run()
    {
        const std::size_t n = start.size();
        Values bounds;
        for (std::size_t i = 0; i < n; ++i) bounds.insert(bounds.end(), {low, high});
        // Marks both outputs as unwritten.
        x = ratios = Values(n, -1);
        // Starts at 2 because that is the result when work space is lacking and nothing is
        // written, so the comparison below holds in that case too.
        int notConverged = 2;
        const int result = YkEqnSolvNR(sign * static_cast<int>(n), evaluate, this, bounds.data(),
                                       Values(n, periodic).data(), start.data(), Values(n, 1).data(),
                                       Values(n, tolerance).data(), x.data(), &notConverged, ratios.data());
        EXPECT_EQ(notConverged, result);
        return result;
    }

    /// The first variable at each evaluation.
    Values path() const
    {
        Values firsts;
        for (const Values& point : visited) firsts.push_back(point[0]);
        return firsts;
    }

    static int evaluate(double* at, double* residuals, double** jacobian, void* data)
    {
        Solver& solver = *static_cast<Solver*>(data);
        const std::size_t n = solver.start.size();
        solver.visited.emplace_back(at, at + n);
        // A system need only write the entries that differ from the identity, and a scripted one
        // writes none.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) jacobian[i][j] = i == j;
        solver.system(at, residuals, jacobian);
        return solver.visited.size() == solver.failingEvaluation;
    }
};

/// x[i]³ + x[i + 1] / 2 = 9, round a ring: every variable is 2.
System ring(int n)
{
    return [=](const double* x, double* residuals, double** jacobian) {
        for (int i = 0; i < n; ++i) {
            residuals[i] = x[i] * x[i] * x[i] + x[(i + 1) % n] / 2 - 9;
            jacobian[i][i] = 3 * x[i] * x[i];
            // Added rather than assigned: with n = 1 the neighbour is the variable itself and its
            // derivative is 3x² + 0.5. For larger n the entry was 0.
            jacobian[i][(i + 1) % n] += 0.5;
        }
    };
}

/// Gives these residuals in turn wherever it is asked, and then the last for ever.
System scripted(std::vector<Values> script)
{
    // The position in the script belongs to the function object, so a copied System carries its
    // own and copies made before a run all begin at the first entry. The script must not be empty,
    // as size() - 1 would wrap.
    return [script, next = std::size_t{0}](const double*, double* residuals, double**) mutable {
        std::ranges::copy(script[std::min(next++, script.size() - 1)], residuals);
    };
}

TEST(Newton, SolvesSmallAndLargeSystems)
{
    for (const int n : {1, 2, 15, 16, 40}) {
        Solver solver{ring(n), {}};
        for (int i = 0; i < n; ++i) solver.start.push_back(0.5 + i % 4);
        EXPECT_EQ(solver.run(), 0);
        EXPECT_THAT(solver.x, Each(DoubleNear(2, 1e-10)));
        // In other words between 0 and 1: a ratio is the size of a residual divided by its
        // tolerance.
        EXPECT_THAT(solver.ratios, Each(DoubleNear(0.5, 0.5)));
    }
}

TEST(Newton, ALinearSystemTakesOneStepInPlace)
{
    // Static, so that the lambda needs no capture and converts to the plain callback the solver
    // takes.
    static int evaluations = 0;
    const auto line = [](double* x, double* residual, double** jacobian, void*) {
        ++evaluations;
        *residual = 2 * *x - 6;
        **jacobian = 2;
        return 0;
    };
    const double bounds[] = {-10, 10}, zero = 0, one = 1;
    double x = 0;
    int notConverged = -1;
    // The same x serves as start and result, and a null pointer means no ratios are wanted. From 0
    // the residual -6 over the slope 2 gives 3, which the second evaluation confirms.
    EXPECT_EQ(YkEqnSolvNR(1, line, nullptr, bounds, &zero, &x, &one, &one, &x, &notConverged, nullptr), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(evaluations, 2);
}

TEST(Newton, HalvesAStepUntilItHelpsButNotTheFirstOfANegativeCount)
{
    const System script = scripted({{-8}, {16}, {8}, {-1}, {0}});
    Solver checked{script, {0}}, unchecked{.system = script, .start = {0}, .sign = -1};
    EXPECT_EQ(checked.run(), 0);
    // From 0 the residual -8 proposes 8. There 16 is worse and at 4 the residual 8 is no better,
    // so the step is halved to 2, where -1 helps and leads to 3.
    EXPECT_THAT(checked.path(), ElementsAre(0, 8, 4, 2, 3));
    EXPECT_EQ(unchecked.run(), 0);
    // Here 8 is accepted although its residual grew to 16, and the full step of -16 follows. The
    // later steps each shrink the residual and need no halving.
    EXPECT_THAT(unchecked.path(), ElementsAre(0, 8, -8, -16, -15));
}

TEST(Newton, GivesUpAfterTwoStepsThatNoHalvingHelps)
{
    Solver solver{scripted({{-512}}), {0}};
    EXPECT_EQ(solver.run(), 1);
    // The step of 512 is halved nine times, down to 1, and then taken although it does not help.
    // From 1 the same happens once more, down to 2, and then the solver gives up and returns the
    // start.
    EXPECT_THAT(solver.path(),
                ElementsAre(0, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1, 513, 257, 129, 65, 33, 17, 9, 5, 3, 2));
    EXPECT_THAT(solver.x, ElementsAre(0));
}

TEST(Newton, TakesAStepThatHelpsHalfTheEquationsFromVersion1900On)
{
    for (const auto& [version, eighth] : {std::pair{1899, 1}, {1900, 32}}) {
        YgFtrVersion = version;
        // From the step to 32 on, the second residual is 0 instead of 1 while the first stays
        // worse. Version 1899 keeps halving and tries 1 after 2; version 1900 goes back to 32. The
        // eighth evaluation fails, which ends the run right where the two differ.
        Solver solver{.system = scripted({{-64, 1, 1}, {99, 1, 1}, {99, 0, 1}}),
                      .start = {0, 0, 0},
                      .failingEvaluation = 8};
        EXPECT_EQ(solver.run(), 1);
        EXPECT_THAT(solver.path(), ElementsAre(0, 64, 32, 16, 8, 4, 2, eighth));
        EXPECT_THAT(solver.x, ElementsAre(0, 0, 0));
    }
}

TEST(Newton, RestartsNearbyFromVersion2000OnWhenItEndsUpHalving)
{
    std::vector<Values> creeping;
    // Residuals 100 down to 72 make 29 points that each improve a little. The 1000 that follows
    // then forces a halving at the 30th.
    for (int i = 0; i < 29; ++i) creeping.push_back({100.0 - i, 0, 0});
    creeping.insert(creeping.end(), {{1000, 0, 0}, {1, 0, 0}, {0, 0, 0}});

    Solver restarting{.system = scripted(creeping), .start = {0, 0, 0}, .low = -5000, .high = 5000};
    // Copied before any run, so all three scripts start at the beginning.
    Solver old = restarting, neverHalving = restarting;
    creeping[29] = {2, 0, 0};
    neverHalving.system = scripted(creeping);

    YgFtrVersion = 2000;
    ASSERT_EQ(restarting.run(), 0);
    // The 31st point, with its second and third variables moved from 0 to -1 and 2, is where the
    // restart finds residuals of 0.
    EXPECT_THAT(restarting.x, Pointwise(DoubleNear(1e-12), {restarting.visited[30][0], -1.0, 2.0}));
    EXPECT_EQ(neverHalving.run(), 1);
    // With 2 in place of 1000 the 30th step helps, nothing is being halved at the end, and no
    // restart follows even in version 2000.
    EXPECT_EQ(neverHalving.visited.size(), 30);

    YgFtrVersion = 1999;
    EXPECT_EQ(old.run(), 1);
    EXPECT_EQ(old.visited.size(), 31);
}

TEST(Newton, StaysWithinItsBounds)
{
    Solver solver{.system = ring(1), .start = {-7}, .low = 0.25, .high = 1.5};
    EXPECT_EQ(solver.run(), 1);
    // The start -7 is moved to the lower bound. The root 2 lies above the upper bound, so both
    // further steps end at 1.5.
    EXPECT_THAT(solver.path(), ElementsAre(0.25, 1.5, 1.5));
    EXPECT_THAT(solver.x, ElementsAre(1.5));

    // Equal bounds leave a period of length 0 that cannot be wrapped by; the start is brought to
    // 2, which is the root.
    Solver withoutPeriod{.system = ring(1), .start = {5}, .low = 2, .high = 2, .periodic = 1};
    EXPECT_EQ(withoutPeriod.run(), 0);
}

TEST(Newton, WrapsAPeriodicVariableUnlessItIsFarOut)
{
    const auto sine = [](const double* x, double* residual, double** jacobian) {
        *residual = std::sin(*x + 0.25);
        **jacobian = std::cos(*x + 0.25);
    };
    Solver solver{.system = sine, .start = {2 * pi + 0.25}, .low = 0, .high = 2 * pi, .periodic = 1};
    Solver farOut = solver;
    EXPECT_EQ(solver.run(), 0);
    EXPECT_NEAR(solver.path()[0], 0.25, 1e-14);
    // The first step goes from 0.25 to below 0 and comes back in near 2π, so the root -0.25 is
    // reported one period higher.
    EXPECT_NEAR(solver.x[0], 2 * pi - 0.25, 1e-9);

    // This start lies more than a period above the upper bound. It is refused before any
    // evaluation, and x is a copy of it.
    farOut.start = {4 * pi + 0.25};
    EXPECT_EQ(farOut.run(), 1);
    EXPECT_EQ(farOut.x, farOut.start);
    EXPECT_TRUE(farOut.visited.empty());
}

TEST(Newton, SuccessAlwaysComesWithAPointWithinTheTolerances)
{
    Solver solver{
        .system = scripted({{0.9, -0.8}, {1.5, 0}}), .start = {3, 4}, .tolerance = 1, .failingEvaluation = 3};
    // The start is already within the tolerance of 1 in both equations, the second point with 1.5
    // is not, and the third evaluation fails. The solver must fall back to the start, not report
    // the later point.
    EXPECT_EQ(solver.run(), 0);
    EXPECT_EQ(solver.visited.size(), 3);
    EXPECT_THAT(solver.x, ElementsAre(3, 4));
    EXPECT_THAT(solver.ratios, ElementsAre(0.9, 0.8));
}

TEST(Newton, FailsOnASingularJacobianOrNotANumber)
{
    const auto flat = [](const double*, double* residual, double** jacobian) {
        *residual = 1;
        **jacobian = 0;
    };
    // On a failure of any of these kinds x must hold the start, not NaN or a half-finished step.
    for (const System& system : {System(flat), scripted({{NAN}}), scripted({{HUGE_VAL}})}) {
        Solver solver{system, {3}};
        EXPECT_EQ(solver.run(), 1);
        EXPECT_THAT(solver.x, ElementsAre(3));
    }
}

TEST(Newton, WritesNothingWhenItsWorkSpaceCannotBeHad)
{
    sweep<AllocationFault>([](auto attempt) {
        Solver solver{ring(16), Values(16, 3)};
        int result = -1;
        const bool failed = attempt([&] { result = solver.run(); });
        EXPECT_TRUE(failed || result == 0);
        // Result 2 goes together with no evaluation at all and with an x that still holds the -1
        // set by run().
        EXPECT_EQ(result == 2, solver.visited.empty());
        EXPECT_EQ(result == 2, solver.x == Values(16, -1));
    });
}

} // namespace
} // namespace tesk::test
