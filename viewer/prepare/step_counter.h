#pragma once
// How many storage steps one input record stands for, and the seconds that
// passed since the record before it.
#include <algorithm>
#include <cstdint>

#include "shared/records.h"
#include "viewer/prepare/step_bound.h"

namespace viewer {

inline constexpr int32_t kLoggerRecordStatus = 30;  // FSTA of records whose COUNT shows gaps

// Seconds of a record's DATE and TIME words on a continuous scale: the
// seconds of the date's midnight plus those of the time of day (at most
// 165 h 165 min 165 s of forged digits, far within int32).
int64_t clockSeconds(int32_t dateWord, int32_t timeWord);
int64_t dateSeconds(int32_t dateWord);
int32_t timeSeconds(int32_t timeWord);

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
    bool skip = false;    // the record repeats the previous cycle
    int n = 0;            // output steps of the record
    int32_t elapsed = 0;  // seconds since the previous record, held within int32
};

// The one step rule of every pass over records with cycle counters. A record
// that stands for more than one step fills its gap only where its clock runs
// past the latest clock of the window so far by about the time its cycles
// take (gapFitsClock); otherwise it counts as one step and the gap shows as a
// break. Each stretch of the clock is so counted once, whatever the words.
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
        if (!first_) {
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
        const int64_t clock = clockOf(h);
        s.n = roundedSteps(steps);
        if (first_) {
            first_ = false;
            clockSoFar_.start(clock);
        } else {
            s.elapsed = timeFromClockWords_ ? heldInInt32(clock - previousClock_) : countdownSince(h);
            if (rules_.repeatsSkippedWhateverStatus && !rules_.gapsWhateverStatus && s.n > 1 &&
                h.fsta != kLoggerRecordStatus)
                s.n = 1;
            if (s.n > 1 && !gapFitsClock(cycles, clock, clockSoFar_)) s.n = 1;
            clockSoFar_.take(clock, s.n > 1 ? cycles : 0.0f);
        }
        previousCount_ = h.count;
        previousFstr_ = h.fstr;
        previousClock_ = clock;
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
    static int32_t heldInInt32(int64_t e) { return static_cast<int32_t>(std::clamp<int64_t>(e, INT32_MIN, INT32_MAX)); }
    int32_t countdownSince(const kd::CycleHeader& h) const {
        int64_t e = int64_t{previousFstr_} - h.fstr;
        if (e < 0) e += flickerInterval_;
        return heldInInt32(e);
    }
    // Records come several a second and days last long: the words of the
    // last one read are converted once, and a new time on the same date
    // takes only the time word's seconds.
    int64_t clockOf(const kd::CycleHeader& h) {
        if (h.date != clockDate_ || !clockKnown_) {
            clockKnown_ = true;
            clockDate_ = h.date;
            clockTime_ = h.time;
            dateSeconds_ = dateSeconds(h.date);
            clock_ = dateSeconds_ + timeSeconds(h.time);
        } else if (h.time != clockTime_) {
            clockTime_ = h.time;
            clock_ = dateSeconds_ + timeSeconds(h.time);
        }
        return clock_;
    }

    StepRules rules_;
    float interval_;
    int32_t flickerInterval_;
    bool timeFromClockWords_;
    bool first_ = true;
    float previousCount_ = 0;
    int32_t previousFstr_ = 0;
    int64_t previousClock_ = 0;
    ClockSoFar clockSoFar_;  // of the records counted so far
    bool clockKnown_ = false;
    int32_t clockDate_ = 0, clockTime_ = 0;
    int64_t dateSeconds_ = 0;  // of clockDate_
    int64_t clock_ = 0;
};

}  // namespace viewer
