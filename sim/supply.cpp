/*
 * Models the supply a scenario describes and turns it into measured values. The constructor works
 * out per-phase harmonic phasors, true r.m.s. values, power sums and THD once. For each measuring
 * window, cycle scales these by the voltage events that overlap the window and fills in flicker,
 * signalling, inputs and analog values. sample gives instantaneous waveform values. Events are
 * found through forEachOccurrence, which unrolls periodic repetition.
 */
#include "sim/supply.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sim {
namespace {

constexpr double kPi = std::numbers::pi;
using Kind = SupplyEvent::Kind;

bool isVoltageEvent(Kind k) { return k == Kind::Dip || k == Kind::Swell || k == Kind::Interruption; }

double multiplierOf(const SupplyEvent& e) { return e.kind == Kind::Interruption ? 0.0 : e.value / 100.0; }

}  // namespace

double wrapAngle(double a) {
    a = std::remainder(a, 2 * kPi);
    if (a <= -kPi) a += 2 * kPi;
    return a;
}

SupplyModel::SupplyModel(const Scenario& scenario) : sc_(scenario) {
    // Above 55 Hz the supply counts as a 60 Hz one. A window spans 10 cycles at 50 Hz or 12 at 60
    // Hz, about 200 ms either way.
    nominal_ = sc_.frequency > 55 ? 60.0 : 50.0;
    periods_ = nominal_ == 60.0 ? 12 : 10;

    // Angles count how far a phasor lags phase 1's voltage (the vector diagram
    // draws them clockwise): phase 2 at +120 degrees, phase 3 at -120 degrees and
    // a load's current phi behind its voltage. An unbalance adds a
    // negative-sequence part, then phase 1 is turned back to 0.
    const double nominal[3] = {0.0, 2 * kPi / 3, -2 * kPi / 3};
    const double u = sc_.unbalance / 100.0;
    std::complex<double> ph[3];
    // Each phasor is the positive sequence plus u times the mirrored negative sequence. With
    // unbalance 3, phase 1 becomes 1.03 at 0 degrees, and phases 2 and 3 become about 0.985 in
    // size.
    for (int p = 0; p < 3; ++p) ph[p] = std::polar(1.0, nominal[p]) + u * std::polar(1.0, -nominal[p]);
    const double turn = -std::arg(ph[0]);
    double sumH2u = 0, sumH2i = 0;
    // THD is the root sum of squared harmonic ratios: the normal voltage set of 1, 2.5, 1.5, 0.8
    // and 0.5 % gives sqrt(10.39), about 3.22 %. Nonzero orders are listed with the fundamental
    // put in front, so sample skips empty orders.
    for (int n = 2; n <= kOrders; ++n) {
        sumH2u += std::pow(sc_.voltageHarmonics[static_cast<size_t>(n)] / 100.0, 2);
        sumH2i += std::pow(sc_.currentHarmonics[static_cast<size_t>(n)] / 100.0, 2);
        if (sc_.voltageHarmonics[static_cast<size_t>(n)] > 0) uOrders_.push_back(n);
        if (sc_.currentHarmonics[static_cast<size_t>(n)] > 0) iOrders_.push_back(n);
    }
    uOrders_.insert(uOrders_.begin(), 1);
    iOrders_.insert(iOrders_.begin(), 1);
    thdU_ = 100.0 * std::sqrt(sumH2u);
    thdI_ = 100.0 * std::sqrt(sumH2i);
    for (int p = 0; p < 3; ++p) {
        const double u1 = sc_.voltage[static_cast<size_t>(p)] * std::abs(ph[p]);
        const double alpha = wrapAngle(std::arg(ph[p]) + turn);
        const double i1 = sc_.current[static_cast<size_t>(p)];
        const double phi = sc_.phi[static_cast<size_t>(p)] * kPi / 180.0;
        for (int n = 1; n <= kOrders; ++n) {
            const double hu = n == 1 ? 1.0 : sc_.voltageHarmonics[static_cast<size_t>(n)] / 100.0;
            const double hi = n == 1 ? 1.0 : sc_.currentHarmonics[static_cast<size_t>(n)] / 100.0;
            uMag_[p][n] = u1 * hu;
            iMag_[p][n] = i1 * hi;
            // Every order keeps the displacement of the fundamental.
            uAng_[p][n] = wrapAngle(n * alpha);
            // The current of every order lags its voltage by the same phi, not by n times phi.
            iAng_[p][n] = wrapAngle(n * alpha + phi);
            p_[p] += uMag_[p][n] * iMag_[p][n] * std::cos(phi);
            q_[p] += uMag_[p][n] * iMag_[p][n] * std::sin(phi);
        }
        // True r.m.s. comes from the fundamental and the THD: 230 V with 3.22 % THD gives 230 x
        // sqrt(1.001039), about 230.12 V.
        utrms_[p] = u1 * std::sqrt(1.0 + sumH2u);
        itrms_[p] = i1 * std::sqrt(1.0 + sumH2i);
    }
}

template <class F>
void SupplyModel::forEachOccurrence(double a, double b, F f) const {
    for (const SupplyEvent& e : sc_.events) {
        if (sc_.period > 0) {
            // Starts at the first repetition that could still end after a; one that ends exactly
            // at a is then skipped by the overlap test. Example: start 5, duration 0.1, period 30
            // and window [65, 66) give k0 = ceil(59.9/30) = 2, an occurrence at 65.
            double k0 = std::max(0.0, std::ceil((a - e.start - e.duration) / sc_.period));
            for (double k = k0;; k += 1) {
                const double s = e.start + k * sc_.period;
                if (s >= b) break;
                if (s + e.duration > a) f(e, s);
            }
        } else if (e.start < b && e.start + e.duration > a) {
            f(e, e.start);
        }
    }
}

double SupplyModel::frequencyAt(double t) const {
    double f = sc_.frequency;
    // The one-ulp window asks what is active at the instant t. When several frequency changes
    // cover t, the last one listed wins.
    forEachOccurrence(t, std::nextafter(t, 1e300), [&](const SupplyEvent& e, double) {
        if (e.kind == Kind::Frequency) f = e.value;
    });
    return f;
}

double SupplyModel::voltageFactor(int phase, double a, double b) const {
    double r2 = 1.0;
    const double len = b - a;
    forEachOccurrence(a, b, [&](const SupplyEvent& e, double s) {
        if (!isVoltageEvent(e.kind) || !(e.phases & (1u << phase))) return;
        const double overlap = std::min(b, s + e.duration) - std::max(a, s);
        const double m = multiplierOf(e);
        // Blends mean squares by time. A 10 ms half-wave half covered by a dip to 60 % gives r2 =
        // 1 + 0.5 x (0.36 - 1) = 0.68, a factor of about 0.825.
        r2 += overlap / len * (m * m - 1.0);
    });
    return std::sqrt(std::max(0.0, r2));
}

double SupplyModel::instantFactor(int phase, double t) const {
    double m = 1.0;
    forEachOccurrence(t, std::nextafter(t, 1e300), [&](const SupplyEvent& e, double) {
        if (isVoltageEvent(e.kind) && (e.phases & (1u << phase))) m = multiplierOf(e);
    });
    return m;
}

void SupplyModel::cycle(double t, double duration, int hnrz, const ChannelScales& sc, CycleValues& out) const {
    const double f = frequencyAt(t);
    const double half = 0.5 / f;
    const int halfWaves = 2 * periods_;
    bool voltageEvent = false;
    // Half-wave values are worked out only when some voltage event touches the window; otherwise
    // every FLRM entry holds the steady r.m.s.
    forEachOccurrence(t, t + duration, [&](const SupplyEvent& e, double) {
        if (isVoltageEvent(e.kind)) voltageEvent = true;
    });

    double factor[3] = {1, 1, 1};
    for (int p = 0; p < 3; ++p) {
        const double vs = sc.voltage[static_cast<size_t>(p)];
        if (voltageEvent) {
            double sum = 0;
            for (int h = 0; h < halfWaves; ++h) {
                const double r = voltageFactor(p, t + h * half, t + (h + 1) * half);
                if (h < kHalfWaves) out.flrm[p][h] = static_cast<float>(utrms_[p] * r * vs);
                sum += r * r;
            }
            factor[p] = std::sqrt(sum / halfWaves);
        } else {
            std::fill(std::begin(out.flrm[p]), std::end(out.flrm[p]), static_cast<float>(utrms_[p] * vs));
        }
    }

    std::complex<double> neutral[kOrders + 1];
    for (int p = 0; p < 3; ++p) {
        const size_t ps = static_cast<size_t>(p);
        const double fp = factor[p], vs = sc.voltage[ps], is = sc.current[ps];
        out.utrms[p] = static_cast<float>(utrms_[p] * fp * vs);
        // Currents follow the same factor as the voltage, so P, Q and S scale by its square and
        // the power factor stays unchanged.
        out.itrms[p] = static_cast<float>(itrms_[p] * fp * is);
        out.freq[p] = static_cast<float>(f);
        out.p[p] = static_cast<float>(p_[p] * fp * fp * vs * is);
        out.q[p] = static_cast<float>(q_[p] * fp * fp * vs * is);
        const double s = utrms_[p] * itrms_[p] * fp * fp * vs * is;
        out.s[p] = static_cast<float>(s);
        out.pf[p] = s > 0 ? static_cast<float>(p_[p] / (utrms_[p] * itrms_[p])) : 0.0f;
        out.huhd[p] = fp > 0 && utrms_[p] > 0 ? static_cast<float>(thdU_) : 0.0f;
        out.hihd[p] = fp > 0 && itrms_[p] > 0 ? static_cast<float>(thdI_) : 0.0f;
        for (int n = 0; n <= kOrders; ++n) {
            out.huam[p][n] = static_cast<float>(uMag_[p][n] * fp * vs);
            out.hiam[p][n] = static_cast<float>(iMag_[p][n] * fp * is);
            out.huph[p][n] = static_cast<float>(uAng_[p][n]);
            out.hiph[p][n] = static_cast<float>(iAng_[p][n]);
            // Phase currents are added as phasors per order to form the neutral. Channel scales
            // are left out here and applied once below.
            if (n > 0) neutral[n] += std::polar(iMag_[p][n] * fp, iAng_[p][n]);
        }
    }
    out.utrms[3] = static_cast<float>(sc_.voltage[3] * sc.voltage[3]);
    if (sc_.current[3] >= 0) {
        out.itrms[3] = static_cast<float>(sc_.current[3] * sc.current[3]);
    } else {
        double sum = 0;
        // The neutral r.m.s. sums the squared per-order phasor sums. Balanced 5 A currents with
        // only an 8 % 3rd harmonic give three aligned 0.4 A phasors, so 1.2 A, while the
        // fundamentals cancel.
        for (int n = 1; n <= kOrders; ++n) sum += std::norm(neutral[n]);
        out.itrms[3] = static_cast<float>(std::sqrt(sum) * sc.current[3]);
    }

    for (int c = 0; c < 4; ++c) out.flst[c] = static_cast<float>(sc_.pst[static_cast<size_t>(c)]);
    double signal[3][3] = {};
    uint32_t inputs = sc_.inputs;
    forEachOccurrence(t, t + duration, [&](const SupplyEvent& e, double) {
        // A flicker event overrides Pst on its own phases only; the fourth channel keeps the
        // scenario value.
        if (e.kind == Kind::Flicker) {
            for (int p = 0; p < 3; ++p)
                if (e.phases & (1u << p)) out.flst[p] = static_cast<float>(e.value);
        } else if (e.kind == Kind::Signalling) {
            const double fs = e.frequency > 0 ? e.frequency : 5.0 * hnrz;
            // Signalling falls into one of three 5 Hz bins around hnrz: the bin is round(fs/5)
            // minus (hnrz - 1). The default fs = 5 x hnrz lands in the middle bin 1, and
            // frequencies farther out are dropped.
            const long k = std::lround(fs / 5.0) - (hnrz - 1);
            if (k >= 0 && k < 3)
                for (int p = 0; p < 3; ++p) signal[p][k] = std::hypot(signal[p][k], e.value);
        } else if (e.kind == Kind::Input) {
            inputs |= static_cast<uint32_t>(e.value);
        }
    });
    // The resting level adds in quadrature, so a 4.5 V signal over 0.02 V reads about 4.50004 V.
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 3; ++k)
            out.huza[p][k] =
                static_cast<float>(std::hypot(signal[p][k], sc_.signallingLevel) * sc.voltage[static_cast<size_t>(p)]);
    out.dist1 = static_cast<int32_t>(inputs);
    out.dist2 = static_cast<int32_t>(sc_.inputs2);
    for (int a = 0; a < 8; ++a) out.aiva[a] = static_cast<float>(sc_.analog[static_cast<size_t>(a)]);
}

float SupplyModel::sample(int phase, bool current, double t, const ChannelScales& sc) const {
    const int p = phase - 1;
    const double w = 2 * kPi * sc_.frequency * t;
    double v = 0;
    for (int n : current ? iOrders_ : uOrders_) {
        const double mag = current ? iMag_[p][n] : uMag_[p][n];
        const double ang = current ? iAng_[p][n] : uAng_[p][n];
        v += std::sqrt(2.0) * mag * std::sin(n * w - ang);  // a lagging phasor peaks later
    }
    // Voltage events scale the whole sample, current included, by the multiplier active at t.
    v *= instantFactor(p, t);
    return static_cast<float>(v * (current ? sc.current[static_cast<size_t>(p)] : sc.voltage[static_cast<size_t>(p)]));
}

}  // namespace sim
