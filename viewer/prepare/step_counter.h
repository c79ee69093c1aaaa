#pragma once
// How many storage steps one input record stands for, and the seconds that
// passed since the record before it.
#include <algorithm>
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
    // Defined here: it runs for every record of every pass, and a call that
    // returns the count through memory costs more than the rule itself.
    StepCount next(const kd::CycleHeader& h) {
        StepCount s;
        float steps = 1.0f;
        float cycles = 1.0f;
        if (first_) {
            first_ = false;
            previousCount_ = h.count;
        } else {
            s.elapsed = elapsedSince(h);
            cycles = h.count - previousCount_;
            if (cycles < 0.0f) cycles += 65536.0f;
            steps = cycles;
            if (interval_ != 0.2f) steps = steps * 0.2f / interval_;
            // A counter word that no analyzer writes (not a number, far out of its
            // 16-bit range) would stand for an endless gap; it counts as one step.
            if (!(steps >= 0.0f && steps <= 65536.0f)) steps = 1.0f;
            if (!rules_.repeatsSkippedWhateverStatus && h.fsta != kLoggerRecordStatus) steps = 1.0f;
            if (steps == 0.0f) {
                s.skip = true;
                return s;
            }
        }
        s.n = roundedSteps(steps);
        if (rules_.repeatsSkippedWhateverStatus && !rules_.gapsWhateverStatus && s.n > 1 &&
            h.fsta != kLoggerRecordStatus)
            s.n = 1;
        if (s.n > 1) boundByClock(s, cycles, h);
        previousCount_ = h.count;
        previousFstr_ = h.fstr;
        previousDate_ = h.date;
        previousTime_ = h.time;
        return s;
    }

private:
    // steps lies within 0 to 65536, where the truncation and the fraction
    // left are exact: this rounds half away from zero, as lround does.
    static int roundedSteps(float steps) {
        const int whole = static_cast<int>(steps);
        return steps - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole;
    }
    // Words far apart (no analyzer writes them) would overflow 32 bits: the
    // difference is taken in 64 and held at the ends of the int32 range.
    int32_t elapsedSince(const kd::CycleHeader& h) const {
        if (timeFromClockWords_) return clockStepSince(h);
        int64_t e = int64_t{previousFstr_} - h.fstr;
        if (e < 0) e += flickerInterval_;
        return static_cast<int32_t>(std::clamp<int64_t>(e, INT32_MIN, INT32_MAX));
    }
    int32_t clockStepSince(const kd::CycleHeader& h) const;
    int64_t clockStep(const kd::CycleHeader& h) const;  // seconds of the clock words since the last record
    void boundByClock(StepCount& s, float cycles, const kd::CycleHeader& h) const;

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
