// A row of the benchmark table: one of our operations beside a peer that does the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tesk::bench {

using Measurement = std::function<void(benchmark::State&)>;

/// Defining one at namespace scope adds its row.
struct Comparison {
    /// `target` is the largest ratio of our time to the peer's that we accept.
    Comparison(const std::string& name, const Measurement& ours, const std::string& peerName,
               const Measurement& peer, double target);
};

} // namespace tesk::bench
