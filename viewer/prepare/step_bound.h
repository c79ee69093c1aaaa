#pragma once
// When the cycles a record claims fill a gap. A record after a gap claims the
// cycles of its COUNT step; they stand for time only where the record's clock
// runs past the clock of the window so far by about as long as those cycles
// take. The analyzer measures 40 to 70 Hz, and its cycle is ten periods of a
// 50-Hz or twelve of a 60-Hz supply: 40/60 to 70/50 times five cycles a
// second, with one second of slack for whole-second clock words. A clock set
// back or leaping, a counter that wrapped over a long pause and a forged word
// all fall outside: such a record counts as one step and its gap shows as a
// break, so no stretch of time is counted twice and a few kilobytes never
// stand for millions of records.
#include <algorithm>
#include <cstdint>

namespace viewer {

// What the records of the window so far tell of the time.
struct ClockSoFar {
    int64_t latest = 0;  // the latest clock word, in seconds
    // The earliest the true time can be, in sevenths of a second: the latest
    // clock, or the cycles filled since at 70 Hz, whichever is later. Cycles
    // claimed within one clock second so add up instead of each taking the
    // second's slack anew.
    double earliestSevenths = 0;

    void start(int64_t clock) {
        latest = clock;
        earliestSevenths = 7.0 * static_cast<double>(clock);
    }
    // A record at clock that filled `filled` cycles (0 for none).
    void take(int64_t clock, double filled) {
        latest = std::max(latest, clock);
        earliestSevenths = std::max(earliestSevenths + filled, 7.0 * static_cast<double>(clock));
    }
};

// cycles: the COUNT step (a float); clock: the record's clock in seconds.
// The true time lies within the second its words show: the cycles must fit
// before its end at 70 Hz, and the clock must not have run past the latest
// by more than they take at 40 Hz (0.3 s each) and the slack. Exact in
// double for every clock word and every whole count.
inline bool gapFitsClock(double cycles, int64_t clock, const ClockSoFar& so) {
    const double advance = static_cast<double>(clock - so.latest);
    return so.earliestSevenths + cycles <= 7.0 * (static_cast<double>(clock) + 1.0) &&
           10.0 * (advance - 1.0) <= 3.0 * cycles;
}

}  // namespace viewer
