// Branch and bound on bit sets. The bound is a greedy colouring: a clique has at most one vertex of a colour.
#include "tesk/math/clique.h"

#include "tools/result.h"

#include <algorithm>
#include <boost/dynamic_bitset.hpp>
#include <numeric>
#include <vector>

using namespace tesk;

namespace {

using Vertex = std::size_t;
using VertexSet = boost::dynamic_bitset<std::uint64_t>;

/// The neighbours of each vertex.
using Graph = std::vector<VertexSet>;

constexpr Vertex kNoVertex = VertexSet::npos;

struct AdjacencyMatrix {
    const std::uint32_t* entries;
    std::size_t size;

    bool joins(Vertex a, Vertex b) const
    {
        return a != b && entries[std::max(a, b) * size + std::min(a, b)] != 0;
    }
};

std::vector<std::size_t> degreesOf(const AdjacencyMatrix& matrix)
{
    std::vector<std::size_t> degrees(matrix.size);
    for (Vertex a = 0; a < matrix.size; ++a) {
        for (Vertex b = 0; b < a; ++b) {
            if (!matrix.joins(a, b)) continue;
            ++degrees[a];
            ++degrees[b];
        }
    }
    return degrees;
}

/// The vertices of the largest subgraph in which each has at least `k` neighbours; no other can be in a
/// clique of more than `k`. They come with the densest part first, an order in which greedy colouring does
/// well.
std::vector<Vertex> coreOf(const AdjacencyMatrix& matrix, std::size_t k)
{
    std::vector<std::size_t> degrees = degreesOf(matrix);
    std::vector<Vertex> vertices(matrix.size);
    std::iota(vertices.begin(), vertices.end(), Vertex{0});

    // Peels off one vertex of the least degree at a time, to the back.
    const auto byDegree = [&](Vertex a, Vertex b) { return degrees[a] < degrees[b]; };
    std::size_t coreSize = 0;
    for (std::size_t left = matrix.size; left > 0; --left) {
        Vertex& peeled = vertices[left - 1];
        std::swap(peeled, *std::min_element(vertices.data(), vertices.data() + left, byDegree));
        if (coreSize == 0 && degrees[peeled] >= k) coreSize = left;
        for (std::size_t i = 0; i < left; ++i) degrees[vertices[i]] -= matrix.joins(peeled, vertices[i]);
    }
    vertices.resize(coreSize);
    return vertices;
}

/// The graph on `vertices`, each numbered by its place among them.
Graph subgraph(const AdjacencyMatrix& matrix, const std::vector<Vertex>& vertices)
{
    Graph graph(vertices.size(), VertexSet(vertices.size()));
    for (Vertex a = 0; a < vertices.size(); ++a)
        for (Vertex b = 0; b < a; ++b) graph[a][b] = graph[b][a] = matrix.joins(vertices[a], vertices[b]);
    return graph;
}

/// The search keeps its own stack, since a clique can have more vertices than a thread has room for calls.
class CliqueSearch {
public:
    CliqueSearch(const Graph& graph, std::size_t wanted) : graph_(graph), levels_(wanted) {}

    bool succeeds()
    {
        levels_[0].candidates.resize(graph_.size(), true);
        setBranchesAside(0);
        for (std::size_t depth = 0;;) {
            if (levels_[depth].branches.none()) {
                if (depth == 0) return false;
                --depth;
            } else {
                if (depth + 1 == levels_.size()) return true;
                takeNextBranch(levels_[depth], levels_[depth + 1]);
                setBranchesAside(++depth);
            }
        }
    }

private:
    /// The vertices that are adjacent to all those chosen at the levels before, in two parts.
    struct Level {
        VertexSet candidates; ///< are known not to complete the clique by themselves
        VertexSet branches;   ///< are yet to be tried
    };

    /// Leaves as candidates what can be coloured with one colour fewer than the clique lacks vertices.
    void setBranchesAside(std::size_t depth)
    {
        Level& level = levels_[depth];
        level.branches = level.candidates;
        for (std::size_t colours = levels_.size() - depth - 1; colours > 0 && level.branches.any(); --colours)
            removeOneColour(level.branches);
        level.candidates -= level.branches;
    }

    void removeOneColour(VertexSet& uncoloured)
    {
        colourable_ = uncoloured;
        for (Vertex vertex = colourable_.find_first(); vertex != kNoVertex;
             vertex = colourable_.find_next(vertex)) {
            uncoloured.reset(vertex);
            colourable_ -= graph_[vertex];
        }
    }

    void takeNextBranch(Level& level, Level& next) const
    {
        const Vertex vertex = level.branches.find_first();
        next.candidates = level.candidates;
        next.candidates &= graph_[vertex];
        level.branches.reset(vertex);
        level.candidates.set(vertex);
    }

    const Graph& graph_;
    std::vector<Level> levels_;
    VertexSet colourable_;
};

} // namespace

int IsMaximalCliqueLargerThan(const std::uint32_t* adjacency, std::uint32_t n, int k)
{
    if (k <= 0) return n > 0;

    return unlessOutOfMemory(false, [&] {
        const AdjacencyMatrix matrix{adjacency, n};
        const Graph core = subgraph(matrix, coreOf(matrix, k));
        return !core.empty() && CliqueSearch(core, static_cast<std::size_t>(k) + 1).succeeds();
    });
}
