#pragma once
// How many storage steps one input record stands for, and the seconds that
// passed since the record before it.
#include <algorithm>
#include <cstdint>
#include <limits>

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
        // The usual record follows the one before by as many cycles as a
        // record that counted one step did: it counts one step again,
        // whatever its FSTA, and needs no more of the rule.
        // (Before the first record the COUNT step equals none.)
        if (cyclesSince(h) == oneStepCycles_) return oneStep(h);
        return nextInFull(h);
    }

    // The whole rule, for any record.
    StepCount nextInFull(const kd::CycleHeader& h) {
        StepCount s;
        float steps = 1.0f;
        float cycles = 1.0f;
        if (!first_) {
            cycles = cyclesSince(h);
            steps = cycles;
            if (interval_ != 0.2f) steps = steps * 0.2f / interval_;
            // A counter word that no analyzer writes (not a number, far out of its
            // 16-bit range) would stand for an endless gap; it counts as one step.
            if (!(steps >= 0.0f && steps <= 65536.0f)) steps = 1.0f;
            // These cycles round to one step, which no FSTA and no rule below
            // changes: the next record that follows by as many takes oneStep.
            if (steps >= 0.5f && steps < 1.5f) oneStepCycles_ = cycles;
            if (!rules_.repeatsSkippedWhateverStatus && h.fsta != kLoggerRecordStatus) steps = 1.0f;
            if (steps == 0.0f) {
                s.skip = true;
                return s;
            }
        }
        const int64_t clock = clockOf(h, !first_);
        s.n = roundedSteps(steps);
        if (first_) {
            first_ = false;
            clockSoFar_.start(clock);
        } else {
            s.elapsed = elapsedTo(clock, h);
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
    float cyclesSince(const kd::CycleHeader& h) const {
        float cycles = h.count - previousCount_;
        if (cycles < 0.0f) cycles += 65536.0f;
        return cycles;
    }
    int32_t elapsedTo(int64_t clock, const kd::CycleHeader& h) const {
        return timeFromClockWords_ ? heldInInt32(clock - previousClock_) : countdownSince(h);
    }
    // The tail of the whole rule for a record of one step after the first.
    StepCount oneStep(const kd::CycleHeader& h) {
        StepCount s;
        s.n = 1;
        if (h.date == clockDate_ && h.time == clockTime_) {
            // The words of the record before: its clock, which the window so
            // far took already; no time passed on the clock.
            s.elapsed = timeFromClockWords_ ? 0 : countdownSince(h);
        } else {
            const int64_t clock = clockOf(h, true);
            s.elapsed = elapsedTo(clock, h);
            if (clock != previousClock_) clockSoFar_.take(clock, 0.0f);
            previousClock_ = clock;
        }
        previousCount_ = h.count;
        previousFstr_ = h.fstr;
        return s;
    }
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
        // Mostly the countdown went on by a few seconds, which no wrap or limit changes.
        int32_t onBy;
        if (!__builtin_sub_overflow(previousFstr_, h.fstr, &onBy) && onBy >= 0) return onBy;
        int64_t e = int64_t{previousFstr_} - h.fstr;
        if (e < 0) e += flickerInterval_;
        return heldInInt32(e);
    }
    // Records come several a second and days last long: the words of the
    // last one read are converted once, and a new time on the same date
    // takes only the time word's seconds. known: a record was converted before.
    int64_t clockOf(const kd::CycleHeader& h, bool known) {
        if (h.date != clockDate_ || !known) {
            clockDate_ = h.date;
            clockTime_ = h.time;
            dateSeconds_ = dateSeconds(h.date);
            clock_ = dateSeconds_ + timeSeconds(h.time);
        } else if (h.time != clockTime_) {
            // The next second without a carry into the tens of seconds adds
            // one to the units digit (of whatever value, even a forged one).
            const uint32_t up = static_cast<uint32_t>(h.time) - static_cast<uint32_t>(clockTime_);
            if (up == 0x100u && ((static_cast<uint32_t>(clockTime_) >> 8) & 0xFu) != 0xFu)
                ++clock_;
            else
                clock_ = dateSeconds_ + timeSeconds(h.time);
            clockTime_ = h.time;
        }
        return clock_;
    }

    StepRules rules_;
    float interval_;
    int32_t flickerInterval_;
    bool timeFromClockWords_;
    bool first_ = true;
    // The COUNT step of the latest record whose cycles rounded to one step
    // (not a number until one did: it equals no step).
    float oneStepCycles_ = std::numeric_limits<float>::quiet_NaN();
    float previousCount_ = 0;
    int32_t previousFstr_ = 0;
    int64_t previousClock_ = 0;
    ClockSoFar clockSoFar_;  // of the records counted so far
    int32_t clockDate_ = 0, clockTime_ = 0;
    int64_t dateSeconds_ = 0;  // of clockDate_
    int64_t clock_ = 0;
};

}  // namespace viewer
