#pragma once
// Random recordings for checking the preparations against plain loops of
// their rules: records with gaps in the cycle counter, repeated cycles,
// counter wraps, mixed record states (FSTA 30 and 2) and words that are not
// numbers (the missing-value marker among them), from a fixed seed.
#include <cstdint>
#include <vector>

#include "shared/records.h"

namespace kdtest {

struct RandomShape {
    unsigned seed = 1;
    int records = 2000;
    float storageInterval = 1.0f;  // s; frequency records come every 0.2 s
};

// Records one storage interval apart, some after a gap of 2 to 6 intervals,
// some repeating the cycle before, some a few cycles off the interval;
// stamped from 10:00:00 on 2024-03-05, the counter starting 3000 cycles
// before its wrap; values within +-400 with 2 % odd words (not numbers,
// infinities, -0).
std::vector<kd::IntervalRecord> randomIntervals(const RandomShape& shape);

// Frequency records of the same kind of recording, one per cycle, with gaps
// of up to 20 cycles and repeats; frequencies near 50 Hz with odd words.
std::vector<kd::FrequencyRecord> randomFrequencies(const RandomShape& shape);

}  // namespace kdtest
