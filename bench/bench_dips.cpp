// The dip and swell scan over the half-wave files of a generated week
// (3,024,000 records, about 970 MB) with a dip every hour and a swell every two
// hours, against reading the same files with cat to /dev/null.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/week_files.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/dips/dip_detection.h"
#include "viewer/prepare/progress.h"

namespace {

using kdbench::kDays;
using kdbench::kSecondsPerPart;

// Writes kDays half-wave part files, five records for each second of a part, through one buffer
// that is reused and overwritten for every day.
struct Week : kdbench::WeekFiles {
    Week() : WeekFiles("kdbench-dips") {
        const size_t records = 5 * kSecondsPerPart;
        std::vector<uint8_t> part(records * kd::kHalfWaveRecordSize);
        kd::HalfWaveRecord h;
        h.header.cycr = 0.2f;
        h.header.fsta = 2;
        for (int day = 0; day < kDays; ++day) {
            for (size_t i = 0; i < records; ++i) {
                // The cycle runs on across days, so the count and the sine below do not restart;
                // since records is a multiple of five, cycle % 5 equals i % 5.
                const int64_t cycle = int64_t{day} * static_cast<int64_t>(records) + static_cast<int64_t>(i);
                const int64_t second = cycle / 5;
                const int s = static_cast<int>(second % 86400);
                // The date moves with the day, while the time of day comes from the second within
                // the part.
                h.header.date = kd::makeDateWord(2024, 3, 4 + day);
                h.header.time = kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
                h.header.count = static_cast<float>(cycle % 65536);
                for (int p = 0; p < 3; ++p)
                    for (int j = 0; j < 20; ++j) {
                        // A base of 230 V with a slow wobble of at most 1 V either way.
                        float u = 230.0f + static_cast<float>(std::sin(static_cast<double>(cycle * 20 + j) * 1e-4));
                        // A dip: on the second phase, in the first record of second 1800 of each
                        // hour (half past), half-waves 4 to 11 drop to 180 V, below the 207-V dip
                        // level that BM_DipScan sets.
                        if (p == 1 && s % 3600 == 1800 && cycle % 5 == 0 && j >= 4 && j < 12) u = 180.0f;
                        // A swell: on the third phase, every two hours at second 900 (a quarter
                        // past), the third record of that second has half-waves 0 to 2 at 262 V.
                        if (p == 2 && s % 7200 == 900 && cycle % 5 == 2 && j < 3) u = 262.0f;
                        h.halfWaves.rms[20 * p + j] = u;
                    }
                kd::encode(h, part.data() + i * kd::kHalfWaveRecordSize);
            }
            save(kd::numberedFile(base, day, kd::kHalfWaveExt), part);
            // recordsPerFile counts interval records, one per second, not the five times as many
            // half-wave records written into the part.
            recordsPerFile.push_back(kSecondsPerPart);
        }
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so generating the
// week is never timed.
Week& week() {
    static Week w;
    return w;
}

void BM_CatHalfWaveFiles(benchmark::State& state) { kdbench::catFiles(state, week()); }

void BM_DipScan(benchmark::State& state) {
    viewer::DipScanInput in;
    in.window.projectPath = week().header;
    in.window.recordsPerFile = week().recordsPerFile;
    in.window.storageInterval = 1.0f;
    in.window.rangeStart = 0;
    // the last part's last interval record: its half-wave record lies 5 x 86399 into the part
    in.window.rangeEnd = kDays * kSecondsPerPart - 1;
    in.referenceVoltage = 230.0f;
    in.dipThreshold = 90.0f;
    // 207 V is 90 percent of the 230-V reference.
    in.dipLevel = 207.0f;
    in.fullPeriod = static_cast<int>(state.range(0));
    viewer::NullProgress progress;
    viewer::DipScanResult r;
    for (auto _ : state) {
        r = viewer::CalculateDips(in, progress);  // a repeat deletes the files of the run before
        benchmark::DoNotOptimize(r.dips);
    }
    // The counts are those of the last iteration.
    state.counters["dips"] = r.dips;
    state.counters["swells"] = r.swells;
    state.SetBytesProcessed(state.iterations() * week().bytes);
}

}  // namespace

BENCHMARK(BM_CatHalfWaveFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BM_DipScan)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);
