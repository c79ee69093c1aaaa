#pragma once
// The symmetrical components of one interval record written plainly, for
// tests that check a preparation against its rule: the phasor sums in double,
// the angles in degrees kept as float, phases 2 and 3 exchanged as the
// preparations give them.
#include <cmath>
#include <complex>
#include <numbers>

namespace kdtest {

struct PlainComponents {
    float Upos, Uneg, Uzero, unbalance, U12, U13, U23;
};

inline PlainComponents plainComponents(const float* values) {
    constexpr double pi = std::numbers::pi;
    auto rad = [&](double degrees) { return degrees * 2.0 * pi / 360.0; };
    auto degrees = [&](float radians) { return static_cast<float>(static_cast<double>(radians) * 360.0 / 2.0 / pi); };
    // |U1 at 0 + U2 at a + U3 at b|, angles in degrees
    auto phasorSum = [&](double u1, double u2, double u3, double a, double b) {
        using C = std::complex<double>;
        const C sum = C(u1, 0.0) + C(u2 * std::cos(rad(a)), u2 * std::sin(rad(a))) +
                      C(u3 * std::cos(rad(b)), u3 * std::sin(rad(b)));
        return std::abs(sum);
    };
    auto line = [&](double a, double b, double between) {
        return static_cast<float>(std::sqrt(a * a + b * b - 2.0 * a * b * std::cos(rad(between))));
    };
    const double u1 = values[0], u2 = values[2], u3 = values[1];
    const float d12 = degrees(values[35]) - degrees(values[33]);
    const float d13 = degrees(values[34]) - degrees(values[33]);
    PlainComponents c;
    c.Upos = static_cast<float>(phasorSum(u1, u2, u3, d12 + 120.0, d13 + 240.0) / 3.0);
    c.Uneg = static_cast<float>(phasorSum(u1, u2, u3, d12 + 240.0, d13 + 120.0) / 3.0);
    c.Uzero = static_cast<float>(phasorSum(u1, u2, u3, d12, d13) / 3.0);
    c.unbalance = c.Uneg * 100.0f / c.Upos;
    c.U12 = line(u1, u2, d12);
    c.U13 = line(u1, u3, d13);
    const float d23 = d13 - d12;
    c.U23 = line(u2, u3, d23);
    return c;
}

}  // namespace kdtest
