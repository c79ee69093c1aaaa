// Cycles per second the analyzer simulator delivers through the in-process
// transport at "max" pace (1704 bytes per cycle on the wire).
#include <benchmark/benchmark.h>

#include <memory>

#include "shared/records.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"

namespace {

// The scenario name comes from the BENCHMARK_CAPTURE registrations at the end of the file.
void BM_ContinuousOutput(benchmark::State& state, const char* scenario) {
    auto analyzer = std::make_shared<sim::Analyzer>(*sim::builtinScenario(scenario), sim::Pace::asFastAsRead());
    auto link = sim::makeInProcessTransport(analyzer);
    // Sent once before the timed loop; after CONT ON the analyzer streams cycles without further
    // commands.
    const std::string setup = "SYST:LANG SHORT\nFRMT PACKED\nSTART\n" + kd::outputListCommand() + "CONT ON\n";
    link->write(setup.data(), setup.size(), 1.0);
    char buf[1704];
    size_t bytes = 0;
    for (auto _ : state) {
        size_t got = 0;
        // A read may return part of a cycle, so reads are repeated until the 1704-byte buffer is
        // full. Each iteration is therefore exactly one cycle.
        while (got < sizeof buf) {
            const long n = link->read(buf + got, sizeof buf - got, 1.0);
            // Nothing within the 1-second timeout ends the benchmark.
            if (n <= 0) {
                state.SkipWithError("no cycle");
                return;
            }
            got += static_cast<size_t>(n);
        }
        bytes += got;
        benchmark::DoNotOptimize(buf);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // kIsRate divides by the elapsed time, which turns the iteration count into cycles per second.
    state.counters["cycles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_ContinuousOutput, normal, "normal");
BENCHMARK_CAPTURE(BM_ContinuousOutput, events, "events");

}  // namespace
