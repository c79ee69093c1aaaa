// The EN 50160 preparation and protocol over a generated week at a 1-s storage
// interval (604,800 interval records, 3,024,000 frequency records, about
// 980 MB), and the inputs preparation over its frequency records, each
// against reading the part files it reads with cat to /dev/null and against
// its floor measured in the same run. Both run
// under the progress dialog a user gets (on the headless host), real time and
// CPU time of every thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/preparation_floor.h"
#include "bench/week_files.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/en50160/en_preparation.h"
#include "viewer/en50160/en_protocol.h"
#include "viewer/en50160/en_record.h"
#include "viewer/prepare/io_preparation.h"
#include "viewer/prepare/io_record.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/project/record_file_reader.h"

namespace {

using kdbench::kDays;
using kdbench::kSecondsPerPart;

kd::CycleHeader headerAt(int64_t second, int64_t count) {
    kd::CycleHeader h;
    h.date = kd::makeDateWord(2024, 3, 4 + static_cast<int>(second / 86400));
    const int s = static_cast<int>(second % 86400);
    h.time = kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
    h.count = static_cast<float>(count % 65536);
    h.cycr = 0.2f;
    h.fsta = 2;
    h.fstr = 599 - static_cast<int32_t>(second % 600);
    h.fltr = static_cast<int32_t>(kDays * 86400 - second);
    return h;
}

struct Week : kdbench::WeekFiles {
    Week() : WeekFiles("kdbench-en") {
        std::vector<uint8_t> intervals(static_cast<size_t>(kSecondsPerPart) * kd::kIntervalRecordSize);
        std::vector<uint8_t> frequencies(static_cast<size_t>(5 * kSecondsPerPart) * kd::kFrequencyRecordSize);
        const double third = 2 * std::numbers::pi / 3;
        kd::IntervalRecord r;
        kd::FrequencyRecord f;
        for (int day = 0; day < kDays; ++day) {
            for (int i = 0; i < kSecondsPerPart; ++i) {
                const int64_t second = int64_t{day} * kSecondsPerPart + i;
                r.header = headerAt(second, 5 * (second + 1));
                const float wobble = static_cast<float>(std::sin(static_cast<double>(second) * 1e-3));
                for (int p = 0; p < 3; ++p) {
                    r.values.v[kd::kVoltageRms + p] = 230.0f + 3 * wobble;
                    r.values.v[kd::kVoltageAngle + p] = static_cast<float>(p == 0 ? 0.0 : p == 1 ? third : -third);
                    r.values.v[kd::kVoltageThd + p] = 2.5f + wobble;
                    r.values.v[kd::kFlicker + p] = 0.4f + 0.1f * wobble;
                    for (int h = 1; h <= 40; ++h)
                        r.values.v[kd::harmonicIndex(kd::kVoltageHarmonics, p + 1, h)] =
                            h == 1 ? 230.0f : 0.3f + 0.01f * wobble;
                }
                kd::encode(r, intervals.data() + static_cast<size_t>(i) * kd::kIntervalRecordSize);
                for (int c = 0; c < 5; ++c) {
                    f.header = headerAt(second, 5 * second + c);
                    f.frequency = 50.0f + 0.02f * wobble;
                    kd::encode(f, frequencies.data() + static_cast<size_t>(5 * i + c) * kd::kFrequencyRecordSize);
                }
            }
            save(kd::numberedFile(base, day, kd::kIntervalExt), intervals);
            save(kd::numberedFile(base, day, kd::kFrequencyExt), frequencies);
            recordsPerFile.push_back(kSecondsPerPart);
        }
    }
    viewer::PrepareInput input() const {
        viewer::PrepareInput in;
        in.projectPath = header;
        in.recordsPerFile = recordsPerFile;
        in.storageInterval = 1.0f;
        in.flickerInterval = 600;
        in.analysisResolution = 600;
        in.rangeStart = 0;
        in.rangeEnd = kDays * kSecondsPerPart - 1;
        return in;
    }
};

Week& week() {
    static Week w;
    return w;
}

// Each preparation is set against its floor (preparation_floor.h) in the same
// run: the counter to_floor.
kdbench::PreparationFloor& floor() {
    static kdbench::PreparationFloor f(week().folder.path() + "/floor.tmp");
    return f;
}

// The working file's and the list's bytes of a preparation.
template <class Prepared>
std::pair<long long, size_t> sizes(const Prepared& r, const std::string& workingFileSuffix) {
    long long fileBytes = 0;
    fileio::FileExists(week().base + workingFileSuffix, &fileBytes);
    return {fileBytes, lst::ListNumItems(r.recordList) * lst::ListGetItemSize(r.recordList)};
}

void BM_CatPartFiles(benchmark::State& state) { kdbench::catFiles(state, week()); }
void BM_CatFrequencyFiles(benchmark::State& state) { kdbench::catFiles(state, week(), std::string(kd::kFrequencyExt)); }

void BM_ENPreparationAndProtocol(benchmark::State& state) {
    const auto in = week().input();
    viewer::NullProgress progress;
    size_t records = 0;
    int failed = 0;
    kdbench::timeAgainstFloor(
        state, floor(), week().files,
        [&] {
            auto prepared = viewer::PrepareENBuffer(in, progress);
            viewer::ENProtocolInput protocol;
            protocol.records = lst::ListItemsAs<viewer::ENRecord>(prepared.recordList);
            protocol.referenceVoltage = 230.0f;
            protocol.projectPath = in.projectPath;
            const auto p = viewer::CalculateENFromBuffer(protocol);
            records = protocol.records.size();
            failed = 0;
            for (const auto& v : p.verdicts) failed += v.pass ? 0 : 1;
            benchmark::DoNotOptimize(p.verdicts.data());
            return prepared;
        },
        [&](const auto& prepared) { return sizes(prepared, "en.tmp"); });
    state.counters["en_records"] = static_cast<double>(records);
    state.counters["failed_verdicts"] = failed;
    state.SetBytesProcessed(state.iterations() * week().bytes);
}

// Resolution 0 stands for every cycle (0.2 s).
void BM_PrepareInputs(benchmark::State& state) {
    auto in = week().input();
    in.analysisResolution = state.range(0) == 0 ? 0.2f : static_cast<float>(state.range(0));
    viewer::NullProgress progress;
    size_t made = 0;
    std::vector<std::string> frequencyFiles;
    for (const auto& p : week().files)
        if (p.ends_with(kd::kFrequencyExt)) frequencyFiles.push_back(p);
    // One preparation before the timed ones, as for the other preparations:
    // in the viewer an analysis disposes of the previous one's list before it
    // prepares, so a preparation finds the memory its predecessor left (at
    // every cycle the list is 218 MB of pages the kernel would clear first).
    (void)viewer::PrepareIOBuffer(in, progress);
    kdbench::timeAgainstFloor(
        state, floor(), frequencyFiles, [&] { return viewer::PrepareIOBuffer(in, progress); },
        [&](const auto& r) {
            made = lst::ListNumItems(r.recordList);
            return sizes(r, "io.tmp");
        });
    state.counters["output_records"] = static_cast<double>(made);
}

// What every pass over the frequency records does at the least: the read in
// 128-KB blocks and the step rule over each record's words, nothing kept, no
// progress polled, against the same floor. The inputs preparation adds its
// rows, its sums and its poll of a cancel at every step to this.
void BM_InputsStepRuleAlone(benchmark::State& state) {
    const auto in = week().input();
    std::vector<std::string> frequencyFiles;
    for (const auto& p : week().files)
        if (p.ends_with(kd::kFrequencyExt)) frequencyFiles.push_back(p);
    int64_t steps = 0;
    kdbench::timeAgainstFloor(
        state, floor(), frequencyFiles,
        [&] {
            viewer::StepCounter counter(viewer::kInputSteps, 0.2f, in.flickerInterval);
            kd::CycleHeader h;
            steps = 0;
            for (const auto& path : frequencyFiles) {
                viewer::RecordFileReader reader(path, kd::kFrequencyRecordSize, 0, -1);
                for (auto block = reader.nextRecords(); !block.empty(); block = reader.nextRecords())
                    for (const uint8_t* r = block.data(); r != block.data() + block.size();
                         r += kd::kFrequencyRecordSize) {
                        viewer::readStepWords(r, h);
                        const viewer::StepCount st = counter.next(h);
                        steps += st.skip ? 0 : st.n;
                    }
            }
            benchmark::DoNotOptimize(steps);
            return steps;
        },
        [](int64_t) {
            return std::pair<long long, size_t>{0, 0};
        });
    state.counters["steps"] = static_cast<double>(steps);
}

}  // namespace

BENCHMARK(BM_CatPartFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_ENPreparationAndProtocol)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
BENCHMARK(BM_CatFrequencyFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_PrepareInputs)
    ->Arg(600)
    ->Arg(10)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_InputsStepRuleAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
