/*
 * Measures sorting random doubles against `std::sort`, and a clique test against a simple search
 * on ordered sets. Each factory takes the function under test as a pointer, so both sides run
 * through the same loop on the same input from a default-seeded engine.
 */
#include "comparison.h"

#include "tesk/math_api.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace tesk::bench {
namespace {

/// Both sides pay for a fresh copy of the input, about a hundredth of the peer's time.
Measurement sortingAMillion(void (*sort)(int count, double* values))
{
    return [=](benchmark::State& state) {
        constexpr int kCount = 1'000'000;
        std::mt19937_64 random;
        std::vector<double> input(kCount), values;
        for (double& value : input) value = std::uniform_real_distribution(-1.0, 1.0)(random);

        for (auto _ : state) {
            // Without this, every round after the first would sort values already in order. The
            // memory is kept from round to round.
            values = input;
            sort(kCount, values.data());
            benchmark::DoNotOptimize(values.data());
        }
    };
}

void standardSort(int count, double* values)
{
    std::sort(values, values + count);
}

using VertexSet = std::set<std::uint32_t>;

/// Bron and Kerbosch's search, with a pivot of the largest degree and the number of candidates as its bound.
bool growsBy(const std::vector<VertexSet>& neighbours, VertexSet candidates, std::size_t lacking)
{
    // Tells whether `candidates` hold a clique of `lacking` vertices. This test comes first, and
    // with the next one it ensures that `max` never sees an empty set.
    if (lacking == 0) return true;
    if (candidates.size() < lacking) return false;

    const auto pivot =
        std::ranges::max(candidates, {}, [&](auto vertex) { return neighbours[vertex].size(); });
    // Only the pivot and its non-neighbours need a branch, since a clique made purely of its
    // neighbours could take in the pivot too. They are copied out because `candidates` shrinks in
    // the loop.
    std::vector<std::uint32_t> branches;
    std::ranges::set_difference(candidates, neighbours[pivot], std::back_inserter(branches));
    for (const std::uint32_t vertex : branches) {
        VertexSet common;
        std::ranges::set_intersection(candidates, neighbours[vertex], std::inserter(common, common.end()));
        if (growsBy(neighbours, std::move(common), lacking - 1)) return true;
        // Every clique with this vertex has now been tried, so later branches can do without it.
        candidates.erase(vertex);
    }
    return false;
}

int searchWithOrderedSets(const std::uint32_t* adjacency, std::uint32_t n, int k)
{
    std::vector<VertexSet> neighbours(n);
    VertexSet all;
    for (std::uint32_t i = 0; i < n; ++i) {
        all.insert(i);
        for (std::uint32_t j = 0; j < i; ++j) {
            // Only entries below the diagonal are read, and each sets both directions.
            if (!adjacency[i * n + j]) continue;
            neighbours[i].insert(j);
            neighbours[j].insert(i);
        }
    }
    // A clique larger than `k` exists exactly when one of `k + 1` vertices does.
    return growsBy(neighbours, all, k + 1);
}

/// Asks at the graph's clique number, where the answer is no and the whole search is needed.
Measurement cliqueTest(decltype(IsMaximalCliqueLargerThan)* test, std::uint32_t vertices)
{
    return [=](benchmark::State& state) {
        constexpr double kDensity = 0.7;
        std::mt19937 random;
        std::vector<std::uint32_t> adjacency(vertices * vertices);
        for (std::uint32_t& entry : adjacency) entry = std::bernoulli_distribution(kDensity)(random);
        // Stops at the first size answered with no: if the largest clique had 12 vertices, 1 to 11
        // would pass and `k` would end at 12.
        int k = 1;
        while (IsMaximalCliqueLargerThan(adjacency.data(), vertices, k)) ++k;

        for (auto _ : state) benchmark::DoNotOptimize(test(adjacency.data(), vertices, k));
    };
}

const Comparison kRows[] = {
    {"`SortDouble`, 1e6 random", sortingAMillion(SortDouble), "`std::sort`", sortingAMillion(standardSort),
     0.6},
    {"`IsMaximalCliqueLargerThan`, 70 vertices, density 0.7", cliqueTest(IsMaximalCliqueLargerThan, 70),
     "a search on ordered sets", cliqueTest(searchWithOrderedSets, 70), 0.02},
};

} // namespace
} // namespace tesk::bench
