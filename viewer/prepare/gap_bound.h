#pragma once
// Whether the cycle counters of a window claim more time than its clock words
// hold. Gap filling writes one record per missed output step; counters that
// no recording writes (a few kilobytes of records jumping by thousands of
// cycles) would stand for millions of records of time that never passed.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/step_counter.h"

namespace viewer {

// The records a preparation reads and how it counts their steps.
struct GapSource {
    StepRules rules;
    bool frequencyRecords = false;  // ".kdf" records of the window, one per cycle; else interval or event records
};

// Counts the steps of the window's records as the preparation would (nothing
// is written) and compares the output records they stand for at
// in.analysisResolution with those the time from the first to the last
// counted record holds, with a tenth more for a cycle running fast against the
// clock and a second for whole-second clock words. False when no record
// counts more than one step.
bool gapsBeyondWindowTime(const PrepareInput& in, const GapSource& source);

// The same measure for records already counted: steps of interval seconds
// shown at resolution against the span of their clock words.
bool stepsBeyondSpan(int64_t records, int64_t steps, double interval, double resolution, int64_t spanSeconds);

}  // namespace viewer
