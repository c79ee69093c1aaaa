#pragma once
// Cycle records of a recording, made from a scenario the way the simulated
// analyzer answers the agent's output list after "START": the same supply
// model and header words, without a link in between.
#include <cstdint>

#include "platform/clock/clock.h"
#include "shared/records.h"
#include "sim/queries.h"
#include "sim/scenario.h"
#include "sim/supply.h"

namespace sim {

struct CycleClock {
    clk::DateTime start{2024, 3, 4, 0, 0, 0};  // DATE/TIME of the first cycle
    int ftim = 600;                            // short-term flicker interval, s (FSTR counts it down)
    int flps = 12;                             // long-term intervals: FLTR counts down FLPS x FTIM seconds
    int hnrz = 36;                             // signalling bin
    int32_t fsta = 2;                          // status word of every cycle (30: as the logger writes them)
};

class CycleSource {
public:
    CycleSource(const Scenario& scenario, const CycleClock& clock);

    // The next cycle's record; time runs on by that cycle's duration.
    const kd::InstrumentCycleRecord& next();
    // Seconds the DATE and TIME words show ahead of the recording's time from
    // now on (the countdowns run on).
    void setClockShift(long seconds) { clockShift_ = seconds; }
    double time() const { return t_; }  // scenario seconds at the start of the next cycle
    long cycles() const { return index_; }

private:
    Scenario scenario_;
    CycleClock clock_;
    SupplyModel supply_;
    int64_t startEpoch_ = 0;
    double t_ = 0;
    long clockShift_ = 0;
    long index_ = 0;
    CycleValues values_{};
    kd::InstrumentCycleRecord record_{};
};

}  // namespace sim
