#pragma once
// The bound on the cycles one record may stand for. A record after a gap
// claims the cycles of its COUNT step; the time its DATE and TIME words moved
// since the record before holds at most that many 200-ms cycles, with a tenth
// more for cycles running fast against the clock and one second more because
// the words count whole seconds. Claims beyond that are counters no analyzer
// writes: a few kilobytes of them would stand for millions of records. A clock
// that went back (set back an hour, say) can not measure the gap: the record
// starts afresh.
#include <cstdint>

namespace viewer {

enum class StepBound {
    Within,    // the claim fits the clock's step
    NewStart,  // the clock went back: the record counts as a first one
    Beyond,    // more cycles than the clock's step holds: damaged counters
};

// cycles: the COUNT step (at most 65536); clockStep: seconds from the record
// before to this one. Exact in double for every such pair.
inline StepBound boundStep(double cycles, int64_t clockStep) {
    if (clockStep < 0) return StepBound::NewStart;
    // cycles x 0.2 s <= 1.1 x (clockStep + 1 s), in whole numbers
    return 2.0 * cycles <= 11.0 * (static_cast<double>(clockStep) + 1.0) ? StepBound::Within : StepBound::Beyond;
}

}  // namespace viewer
