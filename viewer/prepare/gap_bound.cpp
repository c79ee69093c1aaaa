/*
 * Replays a window's records through a StepCounter, writing nothing, to test the counted steps
 * against the clock span. readerOf picks the part files and record range. gapsBeyondWindowTime
 * totals records and steps, and stepsBeyondSpan compares them.
 */
#include "viewer/prepare/gap_bound.h"

#include <algorithm>
#include <string>

#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/prepare/preparation_skeleton.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {

constexpr float kCycle = 0.2f;

PartRunReader readerOf(const PrepareInput& in, const GapSource& source, float storage) {
    const std::string base = fileio::headerBaseName(in.projectPath);
    // Events are planned at 0.2 s cycles and windows at the storage interval.
    if (!source.frequencyRecords) {
        const detail::ReadPlan plan = detail::planOf(in, in.eventNo < 0 ? storage : kCycle);
        return PartRunReader(base, std::string(plan.ext), kd::kIntervalRecordSize, plan.firstFile, plan.firstRecord,
                             plan.lastFile, plan.lastRecord);
    }
    // Frequency records always cover the window, so the event number is cleared and the planned
    // interval-record positions become cycle-record indices.
    PrepareInput window = in;
    window.eventNo = -1;
    const detail::ReadPlan plan = detail::planOf(window, storage);
    return PartRunReader(base, std::string(kd::kFrequencyExt), kd::kFrequencyRecordSize, plan.firstFile,
                         cycleRecordIndex(static_cast<int32_t>(plan.firstRecord), storage), plan.lastFile,
                         cycleRecordIndex(static_cast<int32_t>(plan.lastRecord), storage));
}

}  // namespace

bool gapsBeyondWindowTime(const PrepareInput& in, const GapSource& source) {
    // A storage interval of 0 or less falls back to the 0.2 s cycle.
    const float storage = in.storageInterval > 0.0f ? in.storageInterval : kCycle;
    const float interval = source.frequencyRecords || in.eventNo >= 0 ? kCycle : storage;
    PartRunReader reader = readerOf(in, source, storage);
    StepCounter counter(source.rules, interval, in.flickerInterval);
    int64_t records = 0, steps = 0, first = 0, last = 0;
    kd::CycleHeader h;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        kd::decode(bytes, h);
        const StepCount st = counter.next(h);
        if (st.skip) continue;
        last = clockSeconds(h.date, h.time);
        if (records++ == 0) first = last;
        steps += st.n;
    }
    // A resolution below the record interval counts as that interval.
    const double resolution = std::max(static_cast<double>(in.analysisResolution), static_cast<double>(interval));
    return stepsBeyondSpan(records, steps, interval, resolution, last - first);
}

bool stepsBeyondSpan(int64_t records, int64_t steps, double interval, double resolution, int64_t spanSeconds) {
    if (steps <= records) return false;
    const double claimed = static_cast<double>(steps) * interval / resolution;
    // Example: 1000 steps of 0.2 s at resolution 1 claim 200 records. A 100 s span allows 1.1 *
    // 100 + 1 = 111, plus 2 gives 113, so the result is true.
    return claimed > (1.1 * static_cast<double>(spanSeconds) + 1.0) / resolution + 2.0;
}

}  // namespace viewer
