// Cycles per second through the project file writer at a 1-s storage interval,
// into a temporary folder: every cycle writes its half-wave and frequency
// records, every fifth an interval record, and every file is flushed per cycle.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/temp_folder.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "writer/project_writer.h"

namespace {

kd::InstrumentCycleRecord cycle(int n) {
    kd::InstrumentCycleRecord c;
    c.header.count = static_cast<float>(n % 65536);
    c.header.cycr = 0.2f;
    c.header.fsta = 2;
    for (size_t i = 0; i < kd::kMeasuredValueCount; ++i) c.values.v[i] = 230.0f + static_cast<float>(i % 7);
    for (float& h : c.halfWaves.rms) h = 230.0f;
    return c;
}

void BM_CollectValuesMod(benchmark::State& state) {
    const kdbench::TempFolder folder("kdbench");
    if (!folder.made()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.path() + "/";
    kd::MeasurementParameters para;
    para.storageInterval = 1.0f;
    para.fileSetLength = 18000;  // an hour of cycles per part set
    para.rmsEventFileSeconds = 10;
    const std::string name = "bench_0";
    kd::createProjectHeader(kd::headerFile(kd::projectBase(path, name)), kd::makeProjectHeader(para, {}, {}, {}, {}));
    writer::ProjectWriter projectWriter;

    int n = 0;
    for (auto _ : state) {
        projectWriter.CollectValuesMod(path, name, n == 0 ? 0 : 1, para.storageInterval, para, cycle(n + 1),
                                       para.rmsEventFileSeconds, writer::CycleEvents{});
        ++n;
    }
    if (!projectWriter.CloseRecordingFiles()) state.SkipWithError("the project files could not be written");
    state.SetItemsProcessed(state.iterations());
    state.counters["cycles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CollectValuesMod)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
