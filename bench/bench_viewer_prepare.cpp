// The harmonics, unbalance, flicker and custom preparations over a generated
// week of 1-s interval records (about 600,000 records, 720 MB), and the
// statistics table of the 1-s harmonics, against reading the same part files
// with cat to /dev/null and each against its floor in the same run. They run under the progress dialog a user gets (on
// the headless host); real time and CPU time of every thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_cpu.h"
#include "bench/plain_preparations.h"
#include "bench/preparation_floor.h"
#include "bench/temp_folder.h"
#include "platform/fileio/fileio.h"
#include "platform/list/list.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/analysis/column_statistics.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/prepare/custom_preparation.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/prepare/unbalance_record.h"

namespace {

constexpr int kDays = 7;
constexpr int kRecordsPerPart = 86400;  // one part file per day at 1 s

// The generated project, made once and removed at exit.
struct Week {
    kdbench::TempFolder folder{"kdbench", kdbench::TempFolder::IfNotMade::Exit};
    std::string header, base;
    std::vector<std::string> parts;
    std::vector<int32_t> recordsPerFile;
    int64_t bytes = 0;

    Week() {
        header = folder.path() + "/week.hdr";
        base = folder.path() + "/week";
        std::vector<uint8_t> part(static_cast<size_t>(kRecordsPerPart) * kd::kIntervalRecordSize);
        kd::IntervalRecord r;
        r.header.cycr = 0.2f;
        r.header.fsta = 2;
        const double third = 2 * std::numbers::pi / 3;
        for (int day = 0; day < kDays; ++day) {
            for (int i = 0; i < kRecordsPerPart; ++i) {
                const int64_t n = int64_t{day} * kRecordsPerPart + i;
                r.header.date = kd::makeDateWord(2024, 3, 4 + day);
                r.header.time = kd::makeTimeWord(i / 3600, i / 60 % 60, i % 60);
                r.header.count = static_cast<float>((5 * n) % 65536);
                r.header.fstr = 599 - i % 600;
                r.header.fltr = static_cast<int32_t>(kDays * 86400 - n);
                const float wobble = static_cast<float>(std::sin(static_cast<double>(n) * 1e-3));
                for (int p = 0; p < 3; ++p) {
                    r.values.v[kd::kVoltageRms + p] = 230.0f + wobble + static_cast<float>(p);
                    r.values.v[kd::kCurrentRms + p] = 12.0f + wobble;
                    r.values.v[kd::kVoltageAngle + p] = static_cast<float>(p == 0 ? 0.0 : p == 1 ? third : -third);
                    r.values.v[kd::kCurrentAngle + p] = static_cast<float>(p == 0   ? -0.3
                                                                           : p == 1 ? third - 0.3
                                                                                    : -third - 0.3);
                    r.values.v[kd::kVoltageThd + p] = 2.5f + wobble;
                    for (int h = 1; h <= 40; ++h) {
                        r.values.v[kd::harmonicIndex(kd::kVoltageHarmonics, p + 1, h)] =
                            230.0f / static_cast<float>(h * h);
                        r.values.v[kd::harmonicIndex(kd::kCurrentHarmonics, p + 1, h)] = 12.0f / static_cast<float>(h);
                    }
                }
                r.values.v[kd::kLineFrequency] = 50.0f + 0.01f * wobble;
                kd::encode(r, part.data() + static_cast<size_t>(i) * kd::kIntervalRecordSize);
            }
            const std::string path = kd::numberedFile(base, day, kd::kIntervalExt);
            kdbench::writeOrExit(path, part.data(), part.size());
            parts.push_back(path);
            recordsPerFile.push_back(kRecordsPerPart);
            bytes += static_cast<int64_t>(part.size());
        }
    }
    int64_t records() const { return int64_t{kDays} * kRecordsPerPart; }

    viewer::PrepareInput input(float resolution) const {
        viewer::PrepareInput in;
        in.projectPath = header;
        in.recordsPerFile = recordsPerFile;
        in.storageInterval = 1.0f;
        in.flickerInterval = 600;
        in.analysisResolution = resolution;
        in.rangeStart = 0;
        in.rangeEnd = static_cast<int32_t>(records() - 1);
        return in;
    }
};

Week& week() {
    static Week w;
    return w;
}

kdbench::PreparationFloor& floor() {
    static kdbench::PreparationFloor f(week().folder.path() + "/floor.tmp");
    return f;
}

void reportRate(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * week().records());
    state.SetBytesProcessed(state.iterations() * week().bytes);
}

void BM_CatPartFiles(benchmark::State& state) {
    std::string command = "cat";
    for (const auto& p : week().parts) command += " '" + p + "'";
    command += " > /dev/null";
    const double before = kdbench::childrenCpuMilliseconds();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    }
    state.counters["cat_cpu_ms"] =
        (kdbench::childrenCpuMilliseconds() - before) / static_cast<double>(state.iterations());
    reportRate(state);
}

// One preparation before the timed ones: as in the viewer, where each analysis
// disposes of the previous one's list before it prepares, a preparation finds
// the memory its predecessor left.
// Each preparation is set against its floor (preparation_floor.h) in the same
// run: the counter to_floor.
template <class Prepare, class RulesFloor = kdbench::NoRulesFloor>
void runPreparation(benchmark::State& state, Prepare prepare, const std::string& workingFileSuffix,
                    RulesFloor rulesFloor = {}) {
    const auto in = week().input(static_cast<float>(state.range(0)));
    viewer::UiProgress progress;
    prepare(in, progress);
    size_t made = 0;
    kdbench::timeAgainstFloor(
        state, floor(), week().parts, [&] { return prepare(in, progress); },
        [&](const auto& r) {
            made = lst::ListNumItems(r.recordList);
            long long fileBytes = 0;
            fileio::FileExists(week().base + workingFileSuffix, &fileBytes);
            return std::pair{fileBytes, made * lst::ListGetItemSize(r.recordList)};
        },
        rulesFloor);
    state.counters["output_records"] = static_cast<double>(made);
    reportRate(state);
}

// The rules floor of a preparation whose rules Plain follows at the
// benchmark's resolution; -1 where Plain's list is not the preparation's.
template <class Plain>
auto rulesFloorOf(const benchmark::State& state) {
    return [perStep = static_cast<int>(state.range(0))](const viewer::PrepareResult& r, long long, size_t listBytes) {
        Plain plain(perStep);
        const double ms = floor().cpuMillisecondsOfPlainLoop(week().parts, listBytes, kd::kIntervalRecordSize, plain);
        const auto theirs = lst::ListItemBytes(r.recordList);
        const auto ours = floor().plainList();
        const bool same = ours.size() == theirs.size() && std::memcmp(ours.data(), theirs.data(), ours.size()) == 0;
        return same ? ms : -1.0;
    };
}

void BM_PrepareHarmonics(benchmark::State& state) {
    static_assert(viewer::kHarmonicValueWords == kdbench::PlainHarmonicMeans::kWords);
    runPreparation(state, viewer::PrepareHarmonicBuffer, "harm.tmp", rulesFloorOf<kdbench::PlainHarmonicMeans>(state));
}

// The 1-s harmonics in memory the kernel has to clear first (the first
// preparation of a session): a list of the same size is held during each
// preparation, so that its own list cannot take the memory left before.
void BM_PrepareHarmonicsFreshMemory(benchmark::State& state) {
    const auto in = week().input(1.0f);
    viewer::UiProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        auto holder = lst::ListCreate(sizeof(viewer::HarmonicRecord));
        if (lst::ListPreAllocate(holder, static_cast<size_t>(week().records())) != lst::LIST_OK)
            state.SkipWithError("no memory");
        state.ResumeTiming();
        auto r = viewer::PrepareHarmonicBuffer(in, progress);
        benchmark::DoNotOptimize(r.recordList);
        state.PauseTiming();
        lst::ListDispose(r.recordList);
        lst::ListDispose(holder);
        state.ResumeTiming();
    }
    reportRate(state);
}
// The figures of every column of the 1-s harmonics' list (the statistics
// table of that analysis), under its progress dialog. The first table after
// the preparation is reported apart from the later ones (first_cpu_ms and
// later_cpu_ms: CPU time of the process; first_faults: its minor page faults
// meanwhile), since the mean of the iterations hides it.
void BM_HarmonicsStatistics(benchmark::State& state) {
    viewer::UiProgress progress;
    auto prepared = viewer::PrepareHarmonicBuffer(week().input(1.0f), progress);
    size_t columns = 0;
    bool first = true;
    double laterCpu = 0;
    for (auto _ : state) {
        const kdbench::ProcessUsage before = kdbench::processUsage();
        viewer::ProgressScope dialog(progress, "Calculating statistical data", "Percent formated", "Cancel");
        const auto figures = viewer::tableStatistics(lst::ListItemBytes(prepared.recordList),
                                                     lst::ListGetItemSize(prepared.recordList), 2, progress);
        if (!figures) state.SkipWithError("cancelled");
        columns = figures ? figures->size() : 0;
        benchmark::DoNotOptimize(figures);
        const kdbench::ProcessUsage after = kdbench::processUsage();
        if (first) {
            state.counters["first_cpu_ms"] = after.cpuMilliseconds - before.cpuMilliseconds;
            state.counters["first_faults"] = static_cast<double>(after.minorFaults - before.minorFaults);
            first = false;
        } else {
            laterCpu += after.cpuMilliseconds - before.cpuMilliseconds;
        }
    }
    if (state.iterations() > 1) state.counters["later_cpu_ms"] = laterCpu / static_cast<double>(state.iterations() - 1);
    state.counters["columns"] = static_cast<double>(columns);
    state.counters["rows"] = static_cast<double>(lst::ListNumItems(prepared.recordList));
    reportRate(state);
}
void BM_PrepareUnbalance(benchmark::State& state) {
    static_assert(viewer::kUnbalanceValueWords == kdbench::PlainUnbalanceMeans::kWords);
    runPreparation(state, viewer::PrepareUnbalanceBuffer, "unb.tmp", rulesFloorOf<kdbench::PlainUnbalanceMeans>(state));
}
void BM_PrepareFlicker(benchmark::State& state) {
    static_assert(sizeof(viewer::FlickerRecord) == 8 + 4 * kdbench::PlainFlickerMeans::kWords);
    runPreparation(state, viewer::PrepareFlickerBuffer, "flk.tmp", rulesFloorOf<kdbench::PlainFlickerMeans>(state));
}
void BM_PrepareCustom(benchmark::State& state) { runPreparation(state, viewer::PrepareCustomBuffer, "cust.tmp"); }

}  // namespace

BENCHMARK(BM_CatPartFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_PrepareHarmonics)
    ->Arg(600)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_PrepareHarmonicsFreshMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_HarmonicsStatistics)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_PrepareUnbalance)
    ->Arg(600)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_PrepareFlicker)
    ->Arg(600)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_PrepareCustom)
    ->Arg(600)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
