#pragma once
// The yardsticks of the main job's evaluation, run in a child process:
// plain_evaluation.c, which applies the same rules record by record with
// plain 128-KB reads, and its read loop alone over the same part files.
// The child's CPU time per run is a counter; its output (criteria, counts)
// is what the viewer's evaluation is compared with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/child_cpu.h"

namespace kdbench {

// The plain evaluation's output lines for a project header ("--read-only"
// or "--full-period" as mode); "" when it could not run.
inline std::string runPlainEvaluation(const std::string& header, const std::string& mode = "") {
    std::string command = std::string("'") + KD_PLAIN_EVALUATION + "' " + mode + " '" + header + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return "";
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, out)) text += line;
    return ::pclose(out) == 0 ? text : "";
}

// Runs the plain program per iteration; its CPU time per run is the counter
// cpu_ms (the benchmark's own CPU time does not see the child).
inline void timePlainEvaluation(benchmark::State& state, const std::string& header, const std::string& mode) {
    const double before = childrenCpuMilliseconds();
    for (auto _ : state)
        if (runPlainEvaluation(header, mode).empty()) state.SkipWithError("plain_evaluation failed");
    state.counters["cpu_ms"] = (childrenCpuMilliseconds() - before) / static_cast<double>(state.iterations());
}

}  // namespace kdbench
