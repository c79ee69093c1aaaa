#include "viewer/prepare/symmetrical_components.h"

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

double lineVoltage(double ua, double ub, double degreesBetween) {
    return std::sqrt(ua * ua + ub * ub - 2.0 * ua * ub * std::cos(rad(degreesBetween)));
}

// Voltages and angles (radians) of phases 1, 2, 3 in the order of computation.
void computeComponents(UnbalanceRecord& out, const float u[3], const float phi[3]) {
    const double u1 = u[0], u2 = u[1], u3 = u[2];
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = static_cast<float>(static_cast<double>(phi[i]) * 360.0 / 2.0 / kPi);
    const float d12 = d[1] - d[0];
    const float d13 = d[2] - d[0];

    out.U12 = static_cast<float>(lineVoltage(u1, u2, d12));
    out.U13 = static_cast<float>(lineVoltage(u1, u3, d13));
    out.U23 = static_cast<float>(lineVoltage(u2, u3, d13 - d12));

    out.Upos = static_cast<float>(phasorSum(u1, u2, u3, d12 + 120.0, d13 + 240.0) / 3.0);
    out.Uneg = static_cast<float>(phasorSum(u1, u2, u3, d12 + 240.0, d13 + 120.0) / 3.0);
    out.Uzero = static_cast<float>(phasorSum(u1, u2, u3, d12, d13) / 3.0);
    out.unbalance = out.Uneg * 100.0f / out.Upos;
}

}  // namespace

void CalculateUnbalance(UnbalanceRecord& out, kd::IntervalRecord record) {
    const float* v = record.values.v;
    computeComponents(out, v + kd::kVoltageRms, v + kd::kVoltageAngle);
}

void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded) {
    const float* v = recorded.values.v;
    const float u[3] = {v[kd::kVoltageRms], v[kd::kVoltageRms + 2], v[kd::kVoltageRms + 1]};
    const float phi[3] = {v[kd::kVoltageAngle], v[kd::kVoltageAngle + 2], v[kd::kVoltageAngle + 1]};
    computeComponents(out, u, phi);
}

}  // namespace viewer
