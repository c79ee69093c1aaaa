/*
 * Sets up reference inputs from random recordings and walks cycle headers the way the shared
 * preparation loop does, one step at a time. window() and singleEvent() write the record files,
 * set the preparation input and return exactly the records the preparation reads. walkSteps turns
 * those records' headers into steps that say which input step completes an output record and which
 * time it carries.
 */
#include "reference_fixture.h"

#include <cmath>

#include "shared/project_files.h"
#include "viewer/time/time_arithmetic.h"

namespace reftest {

std::vector<kd::IntervalRecord> ReferenceTest::window(const ReferenceCase& c) {
    const auto recs = kdtest::randomIntervals({.seed = c.seed, .records = 2000, .storageInterval = c.storageInterval});
    // Records 0 to 1099 go to the first part file and 1100 to 1999 to the second, so the window
    // crosses the part boundary.
    const auto middle = recs.begin() + 1100;
    writeIntervalParts({{recs.begin(), middle}, {middle, recs.end()}});
    input.storageInterval = c.storageInterval;
    input.analysisResolution = c.resolution;
    input.flickerInterval = 600;
    input.rangeStart = 37;
    input.rangeEnd = static_cast<int32_t>(recs.size()) - 50;
    // The window runs from record 37 to 1950 inclusive, hence the + 1: 1914 records.
    return {recs.begin() + input.rangeStart, recs.begin() + input.rangeEnd + 1};
}

std::vector<kd::IntervalRecord> ReferenceTest::singleEvent() {
    const auto recs = kdtest::randomIntervals({.seed = 9, .records = 3100, .storageInterval = 0.2f});
    kdtest::writeBytes(kd::numberedFile(base, 2, kd::kRmsEventExt), kdtest::bytesOf(recs));
    input.eventNo = 2;
    input.analysisResolution = 0.2f;
    return {recs.begin(), recs.begin() + 3000};  // ten minutes of cycles
}

std::vector<Step> walkSteps(const std::vector<kd::CycleHeader>& headers, const WalkRules& rules, float interval,
                            float resolution, int32_t flickerInterval) {
    std::vector<Step> steps;
    float previousCount = 0.0f;
    int32_t previousFstr = 0;
    int32_t previousTime = 0;  // the record read before, skipped or not
    float accumulated = 0.0f;
    bool first = true;
    for (size_t r = 0; r < headers.size(); ++r) {
        const kd::CycleHeader& h = headers[r];
        // Gap times count from the stamp of the record read just before, even one skipped for a
        // zero count.
        const int32_t timeBefore = previousTime;
        previousTime = h.time;
        float count = 1.0f;
        int32_t elapsed = 0;
        if (first) {
            first = false;
            previousCount = h.count;
        } else {
            elapsed = previousFstr - h.fstr;
            // The flicker counter runs down and wraps at flickerInterval: previous 5, current 595
            // at 600 gives -590 + 600 = 10.
            if (elapsed < 0) elapsed += flickerInterval;
            count = h.count - previousCount;
            if (count < 0.0f) count += 65536.0f;
            // Counts wrap at 65536 and are scaled to 0.2 s cycles: a count step of 5 at a 1 s
            // interval gives 5 × 0.2 / 1 = 1.
            if (interval != 0.2f) count = count * 0.2f / interval;
            if (!rules.repeatsSkippedWhateverStatus && h.fsta != 30) count = 1.0f;
            // A skipped record leaves previousCount and previousFstr alone, so the next record is
            // measured from the last one kept.
            if (count == 0.0f) continue;
        }
        int n = static_cast<int>(std::lround(count));
        if (rules.repeatsSkippedWhateverStatus && n > 1 && h.fsta != 30) n = 1;
        previousCount = h.count;
        previousFstr = h.fstr;

        if (!rules.elapsedOnlyForSingleStep || n <= 1) accumulated += static_cast<float>(elapsed);
        const float gapStep = rules.gapTimesFromInterval ? interval : resolution;
        for (int k = 1; k <= n; ++k) {
            Step s{r, k, n, false, 0};
            // The threshold is resolution minus half an interval: at interval 1 and resolution 3 a
            // step completes once 2.5 has accumulated.
            if (accumulated >= resolution - 0.5f * interval || interval == resolution) {
                s.emits = true;
                s.time = n == 1 ? h.time
                                : viewer::AddTime(timeBefore, static_cast<int32_t>(static_cast<float>(k) * gapStep));
                accumulated = 0.0f;
            }
            steps.push_back(s);
            // Each step after a record's first adds one interval, so repeats over a gap count
            // toward the resolution.
            if (k != 1) accumulated += interval;
        }
    }
    return steps;
}

}  // namespace reftest
