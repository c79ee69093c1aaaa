// The main job's whole evaluation of a generated week at 1-s storage (the
// normal supply, one part set an hour): the viewer opens the project, runs
// EN 50160 over all of it and then the dips and swells, and writes both
// reports, headless with a host that keeps no history of progress steps;
// against reading the same part files with cat to /dev/null. CPU time counts
// every thread of the process; the counter peak_rss_mb shows the memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/child_cpu.h"
#include "bench/generated_week.h"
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
    state.counters["criteria"] = static_cast<double>(e.lamps.size());
    state.counters["dips"] = e.dips;
    state.counters["swells"] = e.swells;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    state.SetBytesProcessed(state.iterations() * project().bytes);
}

}  // namespace

BENCHMARK(BM_CatPartFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_WholeEvaluation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);
