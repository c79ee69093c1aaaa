#include "viewer/prepare/step_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock/clock.h"
#include "shared/datetime_words.h"
#include "viewer/prepare/step_bound.h"

namespace viewer {

int64_t clockSeconds(int32_t dateWord, int32_t timeWord) {
    const kd::DateFields d = kd::dateFields(dateWord);
    const kd::TimeFields t = kd::timeFields(timeWord);
    return clk::daysFromCivil(d.year, d.month, d.day) * 86400 + t.hours * 3600 + t.minutes * 60 + t.seconds;
}

namespace {

// The FSTR countdown repeats the same value every record when the input step
// is a whole multiple of the flicker interval; the clock words still see time.
bool countdownBlind(float interval, int32_t flickerInterval) {
    if (flickerInterval <= 0 || interval < static_cast<float>(flickerInterval)) return false;
    return std::fmod(static_cast<double>(interval), static_cast<double>(flickerInterval)) == 0.0;
}

}  // namespace

StepCounter::StepCounter(StepRules rules, float interval, int32_t flickerInterval)
    : rules_(rules),
      interval_(interval),
      flickerInterval_(flickerInterval),
      timeFromClockWords_(countdownBlind(interval, flickerInterval)) {}

// Words far apart (no analyzer writes them) would overflow 32 bits: the
// difference is taken in 64 and held at the ends of the int32 range.
int32_t StepCounter::elapsedSince(const kd::CycleHeader& h) const {
    int64_t e = 0;
    if (timeFromClockWords_) {
        e = clockSeconds(h.date, h.time) - clockSeconds(previousDate_, previousTime_);
    } else {
        e = int64_t{previousFstr_} - h.fstr;
        if (e < 0) e += flickerInterval_;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(e, INT32_MIN, INT32_MAX));
}

StepCount StepCounter::next(const kd::CycleHeader& h) {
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
    s.n = static_cast<int>(std::lround(steps));
    if (rules_.repeatsSkippedWhateverStatus && !rules_.gapsWhateverStatus && s.n > 1 && h.fsta != kLoggerRecordStatus)
        s.n = 1;
    if (s.n > 1) {
        const StepBound bound =
            boundStep(cycles, clockSeconds(h.date, h.time) - clockSeconds(previousDate_, previousTime_));
        if (bound == StepBound::NewStart) s.n = 1;
        s.damaged = bound == StepBound::Beyond;
    }
    previousCount_ = h.count;
    previousFstr_ = h.fstr;
    previousDate_ = h.date;
    previousTime_ = h.time;
    return s;
}

}  // namespace viewer
