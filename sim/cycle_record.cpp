/*
 * Copies a cycle's header words and measured values into an agent record, with the values packed
 * end to end.
 */
#include "sim/cycle_record.h"

#include <algorithm>
#include <iterator>

namespace sim {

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

    // put copies n floats and moves out past them, so this call order fixes the layout: 33 values
    // from UTRMS to FLST, then the order-1 phases, then kOrders amplitudes per channel starting at
    // order 1. Element 0 of each harmonic array is not copied.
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

}  // namespace sim
