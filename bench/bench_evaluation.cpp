// The main job's whole evaluation of a generated week at 1-s storage (the
// normal supply, one part set an hour): the viewer opens the project, runs
// EN 50160 over all of it and then the dips and swells, and writes both
// reports, headless with a host that keeps no history of progress steps;
// against reading the same part files with cat to /dev/null, against the
// plain C evaluation of the same rules (plain_evaluation.c) and against its
// read loop alone. CPU time counts every thread of the process; the counter
// peak_rss_mb shows the memory. The viewer's verdicts and counts must be the
// plain evaluation's, or the benchmark fails.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_cpu.h"
#include "bench/generated_week.h"
#include "bench/plain_evaluation.h"
#include "bench/temp_folder.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "shared/project_files.h"
#include "viewer/road/headless_evaluation.h"

namespace {

struct Project {
    kdbench::TempFolder folder{"kdbench-road", kdbench::TempFolder::IfNotMade::Exit};
    std::string header;
    std::vector<std::string> parts;
    long long bytes = 0;

    Project() : header(kdbench::generateWeek(folder.path())) {
        const std::string base = fileio::headerBaseName(header);
        for (int k = 0;; ++k) {
            const kd::PartSet set = kd::partSetFiles(base, k);
            bool any = false;
            for (const std::string& path : {set.interval, set.halfWave, set.frequency}) {
                long long size = 0;
                if (!fileio::FileExists(path, &size)) continue;
                parts.push_back(path);
                bytes += size;
                any = true;
            }
            if (!any) break;
        }
        fileio::setProgramFolder(folder.path());
        fileio::setCurrentFolder(folder.path());
    }
};

Project& project() {
    static Project p;
    return p;
}

double peakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// cat runs in a child process, outside the process CPU time: its own CPU time
// per read is the counter cat_cpu_ms.
void BM_CatPartFiles(benchmark::State& state) {
    std::string command = "cat";
    for (const auto& p : project().parts) command += " '" + p + "'";
    command += " > /dev/null";
    const double before = kdbench::childrenCpuMilliseconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    state.counters["cat_cpu_ms"] =
        (kdbench::childrenCpuMilliseconds() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * project().bytes);
}

// The plain evaluation's output for the viewer's evaluation: its criteria in
// the protocol's order, then the dips and swells.
std::string asPlainOutput(const viewer::ProjectEvaluation& e) {
    std::string text;
    for (const auto& lamp : e.lamps) text += lamp.label + (lamp.pass ? " pass\n" : " fail\n");
    return text + "dips " + std::to_string(e.dips) + "\nswells " + std::to_string(e.swells) + "\n";
}

// The same from the plain program's lines: verdicts without percentages.
std::string plainVerdicts(const std::string& output) {
    std::istringstream lines(output);
    std::string line, text;
    while (std::getline(lines, line)) {
        if (line.rfind("verdict ", 0) == 0) {
            const size_t pct = line.rfind(' ', line.rfind(' ') - 1);
            text += line.substr(8, pct - 8) + line.substr(line.rfind(' ')) + "\n";
        } else if (line.rfind("dips ", 0) == 0 || line.rfind("swells ", 0) == 0) {
            text += line + "\n";
        }
    }
    return text;
}

void BM_PlainEvaluation(benchmark::State& state) { kdbench::timePlainEvaluation(state, project().header, ""); }

void BM_PlainReadLoop(benchmark::State& state) { kdbench::timePlainEvaluation(state, project().header, "--read-only"); }

void BM_WholeEvaluation(benchmark::State& state) {
    const std::string header = project().header;
    viewer::ProjectEvaluation e;
    for (auto _ : state) {
        ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
        ui::ScopedHost scoped(host);
        ui::unregisterCallbacks();
        ui::resetModel();
        e = viewer::evaluateProject(header, host);
        if (!e.opened || e.enResult != 0 || e.dipsResult != 0) state.SkipWithError("the evaluation failed");
    }
    const std::string plain = plainVerdicts(kdbench::runPlainEvaluation(header));
    if (plain != asPlainOutput(e)) {
        std::fprintf(stderr, "viewer:\n%splain evaluation:\n%s", asPlainOutput(e).c_str(), plain.c_str());
        state.SkipWithError("the verdicts or counts differ from the plain evaluation's");
    }
    state.counters["criteria"] = static_cast<double>(e.lamps.size());
    state.counters["dips"] = e.dips;
    state.counters["swells"] = e.swells;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    state.SetBytesProcessed(state.iterations() * project().bytes);
}

}  // namespace

BENCHMARK(BM_CatPartFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainReadLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainEvaluation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeEvaluation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);
