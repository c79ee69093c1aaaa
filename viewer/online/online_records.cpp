/*
 * Builds the online view's one harmonic or unbalance record by copying values out of the activity
 * record's flat value array at fixed offsets. The unbalance record also has its angles converted
 * and its symmetrical components filled in.
 */
#include "viewer/online/online_records.h"

#include <numbers>

#include "viewer/prepare/symmetrical_components.h"

namespace viewer {
namespace {

float degrees(float radians) {
    // Multiplies by 360/2/pi, that is 180/pi, in double before narrowing; for example pi/2 gives
    // 90.
    return static_cast<float>(static_cast<double>(radians) * 360.0 / 2.0 / std::numbers::pi);
}

}  // namespace

HarmonicRecord onlineHarmonicRecord(const kd::IntervalRecord& a) {
    const float* v = a.values.v;
    HarmonicRecord r;
    r.date = a.header.date;
    r.time = a.header.time;
    // RMS values are copied for four channels, while THD and harmonics below use three phases.
    for (int ch = 0; ch < 4; ++ch) {
        r.U[ch] = v[kd::kVoltageRms + ch];
        r.I[ch] = v[kd::kCurrentRms + ch];
    }
    for (int p = 0; p < 3; ++p) {
        r.Uthd[p] = v[kd::kVoltageThd + p];
        r.Ithd[p] = v[kd::kCurrentThd + p];
        // Orders run from 1 and are stored from index 0; harmonicIndex takes the phase counted
        // from 1.
        for (int order = 1; order <= kd::kHarmonicOrders; ++order) {
            r.Uharm[p][order - 1] = v[kd::harmonicIndex(kd::kVoltageHarmonics, p + 1, order)];
            r.Iharm[p][order - 1] = v[kd::harmonicIndex(kd::kCurrentHarmonics, p + 1, order)];
        }
    }
    r.f = v[kd::kLineFrequency];
    return r;
}

UnbalanceRecord onlineUnbalanceRecord(const kd::IntervalRecord& a) {
    const float* v = a.values.v;
    UnbalanceRecord r;
    for (int p = 0; p < 3; ++p) {
        r.U[p] = v[kd::kVoltageRms + p];
        r.I[p] = v[kd::kCurrentRms + p];
        r.phiU[p] = degrees(v[kd::kVoltageAngle + p]);
        r.phiI[p] = degrees(v[kd::kCurrentAngle + p]);
    }
    r.f = v[kd::kLineFrequency];
    // Called only after the magnitudes, angles and frequency are stored in r; the date and time
    // are set afterwards.
    CalculateRecordedUnbalance(r, a);
    r.date = a.header.date;
    r.time = a.header.time;
    return r;
}

}  // namespace viewer
