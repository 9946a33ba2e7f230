/*
 * Compares the library's answer to "is there a clique of more than k vertices" with a recursive
 * count on random graphs of many sizes and densities. A nonzero entry in the row of the higher
 * vertex and the column of the lower one is an edge. A planted clique covers a graph too large for
 * the count, and failing memory must give the answer no.
 */
#include "tesk/math/clique.h"

#include "support/faults.h"

#include <climits>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

/// Every entry is random, so that reading the diagonal or the upper triangle shows.
struct RandomGraph {
    // `n` has to be declared before `matrix`, whose size is computed from it.
    RandomGraph(int vertices, unsigned percent, unsigned seed) : n(vertices), matrix(n * n)
    {
        std::mt19937 random(seed);
        // An edge is 0x100, whose low byte is 0, so code that looks at that byte alone would miss
        // it.
        for (std::uint32_t& entry : matrix) entry = random() % 100 < percent ? 0x100 : 0;
    }

    /// By trying every clique among `candidates`, which ascend.
    int cliqueNumber(const std::vector<int>& candidates) const
    {
        int largest = 0;
        // Takes each vertex as the highest of a clique and recurses into its lower neighbours, so
        // no clique is tried twice. No candidates give 0.
        for (const int vertex : candidates) {
            std::vector<int> neighbours;
            for (const int other : candidates)
                if (other < vertex && matrix[vertex * n + other]) neighbours.push_back(other);
            largest = std::max(largest, 1 + cliqueNumber(neighbours));
        }
        return largest;
    }

    int cliqueNumber() const
    {
        std::vector<int> all;
        for (int vertex = 0; vertex < n; ++vertex) all.push_back(vertex);
        return cliqueNumber(all);
    }

    int hasCliqueLargerThan(int k) const { return IsMaximalCliqueLargerThan(matrix.data(), n, k); }

    int n;
    std::vector<std::uint32_t> matrix;
};

TEST(Clique, AgreesWithBruteForce)
{
    const std::pair<int, unsigned> kinds[] = {{0, 50},  {1, 50},  {5, 0},   {6, 100}, {9, 50},
                                              {14, 85}, {30, 60}, {64, 10}, {70, 35}, {130, 15}};
    for (const auto& [vertices, percent] : kinds) {
        for (unsigned seed = 0; seed < 15; ++seed) {
            const RandomGraph graph(vertices, percent, seed);
            const int largest = graph.cliqueNumber();
            // Covers both sides of the exact size and the ends of int. The empty graph must answer
            // no even for INT_MIN, although 0 is larger.
            for (const int k : {INT_MIN, 0, 1, largest - 1, largest, largest + 1, INT_MAX})
                EXPECT_EQ(graph.hasCliqueLargerThan(k), vertices > 0 && largest > k)
                    << vertices << " vertices, seed " << seed << ", k " << k;
        }
    }
}

TEST(Clique, FindsOnePlantedInALargeDenseGraph)
{
    RandomGraph graph(200, 70, 1);
    EXPECT_EQ(graph.hasCliqueLargerThan(19), 0);
    // Joins the vertices 0, 10, ..., 190 into a clique of 20, just more than 19.
    for (int i = 0; i < 200; i += 10)
        for (int j = 0; j < i; j += 10) graph.matrix[i * 200 + j] = 1;
    EXPECT_EQ(graph.hasCliqueLargerThan(19), 1);
}

TEST(Clique, AnswersNoWhenMemoryRunsOut)
{
    // All 5 vertices are joined, so the answer for 4 is yes unless memory fails.
    const RandomGraph complete(5, 100, 0);
    sweep<AllocationFault>([&](auto attempt) {
        int answer = -1;
        const bool failed = attempt([&] { answer = complete.hasCliqueLargerThan(4); });
        EXPECT_EQ(answer, !failed);
    });
}

} // namespace
} // namespace tesk::test
