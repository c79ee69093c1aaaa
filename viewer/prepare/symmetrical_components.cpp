#include "viewer/prepare/symmetrical_components.h"

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

namespace viewer {
namespace {

constexpr double kPi = std::numbers::pi;

double rad(double degrees) { return degrees * 2.0 * kPi / 360.0; }

// Magnitude of U1 at 0 degrees plus U2 at a plus U3 at b (angles in degrees),
// summed as complex phasors so that every quadrant is right.
double phasorSum(double u1, double u2, double u3, double a, double b) {
    const std::complex<double> sum = std::complex<double>(u1, 0.0) + std::polar(u2, rad(a)) + std::polar(u3, rad(b));
    return std::abs(sum);
}

// The same sum from the cosines and sines of a and b, as std::polar takes them.
double phasorSum(double u1, double u2, double u3, double cosA, double sinA, double cosB, double sinB) {
    const std::complex<double> sum = std::complex<double>(u1, 0.0) + std::complex<double>(u2 * cosA, u2 * sinA) +
                                     std::complex<double>(u3 * cosB, u3 * sinB);
    return std::abs(sum);
}

double lineVoltageOfCos(double ua, double ub, double cosBetween) {
    return std::sqrt(ua * ua + ub * ub - 2.0 * ua * ub * cosBetween);
}

double lineVoltage(double ua, double ub, double degreesBetween) {
    return lineVoltageOfCos(ua, ub, std::cos(rad(degreesBetween)));
}

struct Differences {
    float d12, d13;  // degrees of phases 2 and 3 from phase 1
};

Differences differencesOf(const float phi[3]) {
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = static_cast<float>(static_cast<double>(phi[i]) * 360.0 / 2.0 / kPi);
    return {d[1] - d[0], d[2] - d[0]};
}

// Voltages and angles (radians) of phases 1, 2, 3 in the order of computation.
void computeComponents(UnbalanceRecord& out, const float u[3], const float phi[3]) {
    const double u1 = u[0], u2 = u[1], u3 = u[2];
    const auto [d12, d13] = differencesOf(phi);

    out.U12 = static_cast<float>(lineVoltage(u1, u2, d12));
    out.U13 = static_cast<float>(lineVoltage(u1, u3, d13));
    out.U23 = static_cast<float>(lineVoltage(u2, u3, d13 - d12));

    out.Upos = static_cast<float>(phasorSum(u1, u2, u3, d12 + 120.0, d13 + 240.0) / 3.0);
    out.Uneg = static_cast<float>(phasorSum(u1, u2, u3, d12 + 240.0, d13 + 120.0) / 3.0);
    out.Uzero = static_cast<float>(phasorSum(u1, u2, u3, d12, d13) / 3.0);
    out.unbalance = out.Uneg * 100.0f / out.Upos;
}

// The line voltages take the cosine of d12 and d13 alone, the sums take it
// together with the sine (one sincos call); the cache keeps the latter for
// both. The two agree for every float difference within 720 degrees (all of
// them compared with this C library), so angles beyond that, which only a
// damaged record holds, are computed afresh.
constexpr float kCachedDegrees = 720.0f;

void computeComponents(UnbalanceRecord& out, const float u[3], const float phi[3], AngleTermCache& cache) {
    const AngleTermCache::RecordTerms& t = cache.recordTerms(phi, [phi](AngleTermCache& c) {
        const auto [d12, d13] = differencesOf(phi);
        if (!(std::fabs(d12) <= kCachedDegrees && std::fabs(d13) <= kCachedDegrees))
            return AngleTermCache::RecordTerms{false, {}, {}, 0.0};
        return AngleTermCache::RecordTerms{true, c.phase2Terms(d12), c.phase3Terms(d13), c.lineCos(d13 - d12)};
    });
    if (!t.cached) {
        computeComponents(out, u, phi);
        return;
    }
    const double u1 = u[0], u2 = u[1], u3 = u[2];
    const AngleTermCache::Terms& a = t.phase2;
    const AngleTermCache::Terms& b = t.phase3;

    out.U12 = static_cast<float>(lineVoltageOfCos(u1, u2, a.cos0));
    out.U13 = static_cast<float>(lineVoltageOfCos(u1, u3, b.cos0));
    out.U23 = static_cast<float>(lineVoltageOfCos(u2, u3, t.lineCos));

    out.Upos = static_cast<float>(phasorSum(u1, u2, u3, a.cos120, a.sin120, b.cos240, b.sin240) / 3.0);
    out.Uneg = static_cast<float>(phasorSum(u1, u2, u3, a.cos240, a.sin240, b.cos120, b.sin120) / 3.0);
    out.Uzero = static_cast<float>(phasorSum(u1, u2, u3, a.cos0, a.sin0, b.cos0, b.sin0) / 3.0);
    out.unbalance = out.Uneg * 100.0f / out.Upos;
}

AngleTermCache::Terms termsOf(float d) {
    const double x0 = rad(d), x120 = rad(d + 120.0), x240 = rad(d + 240.0);
    return {std::cos(x0), std::sin(x0), std::cos(x120), std::sin(x120), std::cos(x240), std::sin(x240)};
}

// Slots by the low bits of the float: the differences of a steady supply
// differ in their last bits, so they fall into neighbouring slots.
constexpr size_t kTermSlots = 2048;
constexpr size_t kCosSlots = 4096;

template <class Slots>
auto& slotOf(Slots& slots, uint32_t key) {
    return slots[key & (slots.size() - 1)];
}

// The voltages and angles of a record as recorded, phases 2 and 3 exchanged.
struct RecordedPhases {
    float u[3], phi[3];
};

RecordedPhases exchanged(const float u[3], const float phi[3]) {
    return {{u[0], u[2], u[1]}, {phi[0], phi[2], phi[1]}};
}

RecordedPhases exchanged(const kd::IntervalRecord& recorded) {
    const float* v = recorded.values.v;
    return exchanged(v + kd::kVoltageRms, v + kd::kVoltageAngle);
}

}  // namespace

// Every slot starts as the one of +0.0, whose values it holds.
AngleTermCache::AngleTermCache()
    : phase2_(kTermSlots, TermSlot{0, termsOf(0.0f)}),
      phase3_(kTermSlots, TermSlot{0, termsOf(0.0f)}),
      line_(kCosSlots, CosSlot{0, std::cos(rad(0.0f))}) {}

const AngleTermCache::Terms& AngleTermCache::terms(std::vector<TermSlot>& slots, float d) {
    const auto key = std::bit_cast<uint32_t>(d);
    TermSlot& slot = slotOf(slots, key);
    if (slot.key != key) slot = {key, termsOf(d)};
    return slot.terms;
}

double AngleTermCache::lineCos(float d23) {
    const auto key = std::bit_cast<uint32_t>(d23);
    CosSlot& slot = slotOf(line_, key);
    if (slot.key != key) slot = {key, std::cos(rad(d23))};
    return slot.cos;
}

void CalculateUnbalance(UnbalanceRecord& out, kd::IntervalRecord record) {
    const float* v = record.values.v;
    computeComponents(out, v + kd::kVoltageRms, v + kd::kVoltageAngle);
}

void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded) {
    const RecordedPhases p = exchanged(recorded);
    computeComponents(out, p.u, p.phi);
}

void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded, AngleTermCache& cache) {
    const RecordedPhases p = exchanged(recorded);
    computeComponents(out, p.u, p.phi, cache);
}

void CalculateRecordedUnbalance(UnbalanceRecord& out, const float u[3], const float phi[3], AngleTermCache& cache) {
    const RecordedPhases p = exchanged(u, phi);
    computeComponents(out, p.u, p.phi, cache);
}

}  // namespace viewer
