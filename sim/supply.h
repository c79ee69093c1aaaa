#pragma once
// The supply the analyzer measures, computed from a scenario: per-cycle values
// (all derived from the same phasors, so P, Q, S, PF, THD and the half-wave
// values agree with the voltages, currents and angles) and sampled waveforms.
#include <array>
#include <cstdint>
#include <vector>

#include "sim/scenario.h"

namespace sim {

// The analyzer's channel settings that change what it reports.
struct ChannelScales {
    std::array<double, 4> voltage{1, 1, 1, 1};
    std::array<double, 4> current{1, 1, 1, 1};
};

inline constexpr int kOrders = 40;     // harmonic orders 1..40; index 0 is DC
inline constexpr int kHalfWaves = 20;  // half-wave values sent per phase

struct CycleValues {
    float utrms[4]{}, itrms[4]{}, freq[3]{}, p[3]{}, q[3]{}, s[3]{}, pf[3]{};
    float huhd[3]{}, hihd[3]{}, flst[4]{};
    float huph[3][kOrders + 1]{}, hiph[3][kOrders + 1]{};  // radians within +-pi
    float huam[3][kOrders + 1]{}, hiam[3][kOrders + 1]{};
    float huza[3][3]{};  // bins HNRZ-1, HNRZ, HNRZ+1 (5 Hz apart)
    float flrm[3][kHalfWaves]{};
    int32_t dist1 = 0, dist2 = 0;
    float aiva[8]{};
};

class SupplyModel {
public:
    explicit SupplyModel(const Scenario& scenario);

    double frequencyAt(double t) const;
    // Supply periods in one measuring cycle: 10 on a 50-Hz supply, 12 on 60 Hz.
    int periodsPerCycle() const { return periods_; }
    double cycleDuration(double t) const { return periods_ / frequencyAt(t); }
    double nominalCyclesPerSecond() const { return nominal_ / periods_; }

    // The values of the cycle that starts at scenario time t.
    void cycle(double t, double duration, int hnrz, const ChannelScales& scales, CycleValues& out) const;
    // Instantaneous voltage (or current) of a phase 1-3 at scenario time t.
    float sample(int phase, bool current, double t, const ChannelScales& scales) const;

private:
    double voltageFactor(int phase, double a, double b) const;  // r.m.s. factor over [a, b)
    double instantFactor(int phase, double t) const;
    template <class F>
    void forEachOccurrence(double a, double b, F f) const;

    Scenario sc_;
    int periods_ = 10;
    double nominal_ = 50;
    double uMag_[3][kOrders + 1]{}, uAng_[3][kOrders + 1]{};
    double iMag_[3][kOrders + 1]{}, iAng_[3][kOrders + 1]{};
    double utrms_[3]{}, itrms_[3]{}, p_[3]{}, q_[3]{}, thdU_ = 0, thdI_ = 0;
    std::vector<int> uOrders_, iOrders_;  // orders with a non-zero amplitude
};

// An angle brought within -pi..pi.
double wrapAngle(double radians);

}  // namespace sim
