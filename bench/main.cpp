// Runs the comparisons and prints them as one Markdown table.
#include "comparison.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <vector>

namespace tesk::bench {
namespace {

constexpr int kRepetitions = 5;
constexpr double kSecondsPerRepetition = 0.1;

// Holds no times: `TableReporter` finds those by `name` plus a suffix for the side.
struct Row {
    std::string name;
    std::string peerName;
    double target;
};

// A local static exists from the first call on. Comparisons in other source files are constructed
// in no fixed order between files, so a plain global might not be ready when the first one enrols.
std::vector<Row>& rows()
{
    static std::vector<Row> all;
    return all;
}

// Wall time is measured, so waiting for the disk and work on other threads count. A fixed number
// of iterations and a minimum time exclude each other in the library, hence the choice.
void enrol(const std::string& name, const Measurement& measurement, int iterations)
{
    auto* const entry = benchmark::RegisterBenchmark(name.c_str(), measurement);
    entry->UseRealTime()->Repetitions(kRepetitions);
    if (iterations > 0)
        entry->Iterations(iterations);
    else
        entry->MinTime(kSecondsPerRepetition);
}

// Scales by 1000 until the number reaches 1 or the units run out: 0.00025 becomes 0.25 ms, then
// 250 µs, and stops there. Anything below a nanosecond stays in ns.
std::string duration(double seconds)
{
    const char* unit = "s";
    for (const char* smaller : {"ms", "µs", "ns"}) {
        if (seconds >= 1) break;
        seconds *= 1000;
        unit = smaller;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3g %s", seconds, unit);
    return text;
}

/// Keeps the fastest repetition of each side: whatever else the machine does only ever adds time.
class TableReporter : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Repetitions also yield aggregates such as mean and median, which are not runs of
            // their own.
            if (run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // `function_name` is the registered name without the suffixes the library appends for
            // its settings, so it matches the keys in `Finalize`. `try_emplace` stores only the
            // first time; later ones go through `min`.
            double& best = best_.try_emplace(run.run_name.function_name, seconds).first->second;
            best = std::min(best, seconds);
        }
    }

    void Finalize() override
    {
        std::puts("| Case | Peer | Ours | Peer's | Ratio | Target |\n|---|---|--:|--:|--:|--:|");
        for (const Row& row : rows()) {
            // A benchmark filter on the command line can leave a row without times.
            if (!best_.contains(row.name + " [ours]")) continue;
            const double ours = best_[row.name + " [ours]"];
            const double peer = best_[row.name + " [peer]"];
            std::printf("| %s | %s | %s | %s | %.3g%s | %g |\n", row.name.c_str(), row.peerName.c_str(),
                        duration(ours).c_str(), duration(peer).c_str(), ours / peer,
                        ours / peer > row.target ? " (missed)" : "", row.target);
        }
    }

    std::map<std::string, double> best_;
};

} // namespace

Comparison::Comparison(const std::string& name, const Measurement& ours, const std::string& peerName,
                       const Measurement& peer, double target, int iterations)
{
    rows().push_back({name, peerName, target});
    enrol(name + " [ours]", ours, iterations);
    enrol(name + " [peer]", peer, iterations);
}

} // namespace tesk::bench

int main(int argc, char** argv)
{
    // A warm heap: freed memory stays with the process, so that neither side is timed on page faults.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Large blocks would otherwise get mappings of their own, which `free` hands back to the
    // system at once.
    mallopt(M_MMAP_MAX, 0);

    benchmark::Initialize(&argc, argv);
    tesk::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
}
