#pragma once
// How many storage steps one input record stands for, and the seconds that
// passed since the record before it.
#include <cstdint>

#include "shared/records.h"

namespace viewer {

inline constexpr int32_t kLoggerRecordStatus = 30;  // FSTA of records whose COUNT shows gaps

// Seconds of a record's DATE and TIME words on a continuous scale.
int64_t clockSeconds(int32_t dateWord, int32_t timeWord);

struct StepRules {
    // A repeated COUNT is skipped whatever the FSTA, steps are not forced to 1
    // by the FSTA, and a record without FSTA 30 counts at most one step.
    // Otherwise a record without FSTA 30 always counts one step.
    bool repeatsSkippedWhateverStatus = false;
    // With repeats skipped: a record after a gap counts every step of it,
    // whatever its FSTA (records kept every cycle show each missed cycle).
    bool gapsWhateverStatus = false;
};

struct StepCount {
    bool skip = false;     // the record repeats the previous cycle
    bool damaged = false;  // it claims more cycles than its clock moved (see step_bound.h)
    int n = 0;             // output steps of the record
    int32_t elapsed = 0;   // seconds since the previous record, held within int32
};

// The one step rule of every pass over records with cycle counters. A record
// that stands for more than one step is bounded by its own clock step to the
// record before it (boundStep): a clock that went back makes it one step, a
// claim beyond the clock marks it damaged, and the pass ends there.
class StepCounter {
public:
    StepCounter(StepRules rules, float interval, int32_t flickerInterval);
    // For a skipped record the previous COUNT, FSTR, DATE and TIME stay.
    StepCount next(const kd::CycleHeader& h);

private:
    int32_t elapsedSince(const kd::CycleHeader& h) const;

    StepRules rules_;
    float interval_;
    int32_t flickerInterval_;
    bool timeFromClockWords_;
    bool first_ = true;
    float previousCount_ = 0;
    int32_t previousFstr_ = 0;
    int32_t previousDate_ = 0, previousTime_ = 0;
};

}  // namespace viewer
