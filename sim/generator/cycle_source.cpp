#include "sim/generator/cycle_source.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "shared/datetime_words.h"

namespace sim {
namespace {

// The words of one cycle in the order of the agent's output list (DATE to
// SCTC, then UTRMS1 to FLRM3), as the analyzer answers it.
void fillRecord(const CycleWords& w, const CycleValues& v, kd::InstrumentCycleRecord& r) {
    kd::CycleHeader& h = r.header;
    h.date = w.date;
    h.time = w.time;
    h.count = w.count;
    h.cycr = w.cycr;
    h.fsta = w.fsta;
    h.fltr = w.fltr;
    h.fstr = w.fstr;
    h.dist1 = v.dist1;
    h.dist2 = v.dist2;
    std::copy(std::begin(v.aiva), std::end(v.aiva), h.aiva);
    h.difq[0] = h.difq[1] = 0;
    h.sctc = w.sctc;

    float* out = r.values.v;
    auto put = [&out](const float* from, int n) { out = std::copy(from, from + n, out); };
    put(v.utrms, 4);
    put(v.itrms, 4);
    put(v.freq, 3);
    put(v.p, 3);
    put(v.q, 3);
    put(v.s, 3);
    put(v.pf, 3);
    put(v.huhd, 3);
    put(v.hihd, 3);
    put(v.flst, 4);
    for (int c = 0; c < 3; ++c) *out++ = v.huph[c][1];
    for (int c = 0; c < 3; ++c) *out++ = v.hiph[c][1];
    for (int c = 0; c < 3; ++c) put(&v.huam[c][1], kOrders);
    for (int c = 0; c < 3; ++c) put(&v.hiam[c][1], kOrders);
    for (int c = 0; c < 3; ++c) std::copy(v.huza[c], v.huza[c] + 3, r.signalling.bins + 3 * c);
    for (int c = 0; c < 3; ++c) std::copy(v.flrm[c], v.flrm[c] + kHalfWaves, r.halfWaves.rms + kHalfWaves * c);
}

}  // namespace

CycleSource::CycleSource(const Scenario& scenario, const CycleClock& clock)
    : scenario_(scenario), clock_(clock), supply_(scenario), startEpoch_(clk::toEpochSeconds(clock.start)) {}

const kd::InstrumentCycleRecord& CycleSource::next() {
    const double duration = supply_.cycleDuration(t_);
    supply_.cycle(t_, duration, clock_.hnrz, ChannelScales{}, values_);
    CycleWords w;
    w.values = &values_;
    const long e = static_cast<long>(std::floor(t_ + 1e-9));
    const clk::DateTime dt = clk::fromEpochSeconds(startEpoch_ + e);
    w.date = kd::makeDateWord(dt.year, dt.month, dt.day);
    w.time = kd::makeTimeWord(dt.hour, dt.minute, dt.second);
    const double n = scenario_.firstCount + static_cast<double>(index_);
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
