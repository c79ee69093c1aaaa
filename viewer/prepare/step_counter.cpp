#include "viewer/prepare/step_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/clock/clock.h"
#include "shared/datetime_words.h"

namespace viewer {

int64_t dateSeconds(int32_t dateWord) {
    const kd::DateFields d = kd::dateFields(dateWord);
    return clk::daysFromCivil(d.year, d.month, d.day) * 86400;
}

int32_t timeSeconds(int32_t timeWord) {
    const kd::TimeFields t = kd::timeFields(timeWord);
    return t.hours * 3600 + t.minutes * 60 + t.seconds;
}

int64_t clockSeconds(int32_t dateWord, int32_t timeWord) { return dateSeconds(dateWord) + timeSeconds(timeWord); }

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

}  // namespace viewer
