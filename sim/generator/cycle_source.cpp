/*
 * Steps the scenario's supply model one cycle at a time and turns each cycle into a record
 * carrying clock, counter and countdown words.
 */
#include "sim/generator/cycle_source.h"

#include <cmath>

#include "shared/datetime_words.h"
#include "sim/cycle_record.h"

namespace sim {

CycleSource::CycleSource(const Scenario& scenario, const CycleClock& clock)
    : scenario_(scenario), clock_(clock), supply_(scenario), startEpoch_(clk::toEpochSeconds(clock.start)) {}

const kd::InstrumentCycleRecord& CycleSource::next() {
    const double duration = supply_.cycleDuration(t_);
    supply_.cycle(t_, duration, clock_.hnrz, ChannelScales{}, values_);
    CycleWords w;
    w.values = &values_;
    // Whole seconds since the start. The 1e-9 lets a sum of 0.2-s steps that lands just under 3
    // count as 3.
    const long e = static_cast<long>(std::floor(t_ + 1e-9));
    const clk::DateTime dt = clk::fromEpochSeconds(startEpoch_ + e + clockShift_);
    w.date = kd::makeDateWord(dt.year, dt.month, dt.day);
    w.time = kd::makeTimeWord(dt.hour, dt.minute, dt.second);
    const double n = scenario_.firstCount + static_cast<double>(index_);
    // COUNT wraps at 65536 while SCTC keeps the full number. The countdowns ignore the clock
    // shift: with FTIM 600, FSTR is 600 at e 0, 1 at e 599 and 600 again at e 600.
    w.count = static_cast<float>(std::fmod(n, 65536.0));
    w.cycr = static_cast<float>(duration);
    w.fsta = clock_.fsta;
    const long total = static_cast<long>(clock_.flps) * clock_.ftim;
    w.fstr = static_cast<int32_t>(clock_.ftim - e % clock_.ftim);
    w.fltr = static_cast<int32_t>(total - e % total);
    w.sctc = static_cast<int32_t>(n);

    fillRecord(w, values_, record_);
    t_ += duration;
    ++index_;
    return record_;
}

}  // namespace sim
