#pragma once
// When the cycles a record claims fill a gap. A record after a gap claims the
// cycles of its COUNT step; they stand for time only where the record's clock
// runs past the latest clock of the window so far by about as long as those
// cycles take. The analyzer measures 40 to 70 Hz, and its cycle is ten periods
// of a 50-Hz or twelve of a 60-Hz supply: 40/60 to 70/50 times five cycles a
// second, with one second of slack for whole-second clock words. A clock set
// back or leaping, a counter that wrapped over a long pause and a forged word
// all fall outside: such a record counts as one step and its gap shows as a
// break, so no stretch of time is counted twice and a few kilobytes never
// stand for millions of records.
#include <cstdint>

namespace viewer {

// cycles: the COUNT step (a float); advance: seconds the record's clock runs
// past the latest clock of the window before it (negative where it lies
// behind). Exact in double for every pair of clock words.
inline bool gapFitsClock(double cycles, int64_t advance) {
    const double a = static_cast<double>(advance);
    // cycles / 7 - 1 s <= advance <= cycles x 0.3 s + 1 s, in whole numbers
    return cycles <= 7.0 * (a + 1.0) && 10.0 * (a - 1.0) <= 3.0 * cycles;
}

}  // namespace viewer
