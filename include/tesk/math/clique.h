// A question about undirected graphs.
#pragma once

#include "tesk/export.h"

#include <cstdint>

/// Whether more than `k` of the `n` vertices are all adjacent to each other. Vertices i and j < i are
/// adjacent when `adjacency[i * n + j]` is not 0; the diagonal and what is above it are not read. The time
/// can grow exponentially for large, dense graphs. @return 1 or 0; 0 also when memory runs out.
TESK_API int IsMaximalCliqueLargerThan(const std::uint32_t* adjacency, std::uint32_t n, int k);
