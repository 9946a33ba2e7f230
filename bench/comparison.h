// A row of the benchmark table: one of our operations beside a peer that does the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tesk::bench {

using Measurement = std::function<void(benchmark::State&)>;

/// Defining one at namespace scope adds its row.
struct Comparison {
    /// `target` is the largest ratio of our time to the peer's that we accept. `iterations` fixes how often
    /// each side runs, for a measurement whose untimed preparation costs far more than what it times.
    Comparison(const std::string& name, const Measurement& ours, const std::string& peerName,
               const Measurement& peer, double target, int iterations = 0);
};

} // namespace tesk::bench
