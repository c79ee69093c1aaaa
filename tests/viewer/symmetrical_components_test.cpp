#include "viewer/prepare/symmetrical_components.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

kd::IntervalRecord phases(float u1, float u2, float u3, double a1, double a2, double a3) {
    kd::IntervalRecord r;
    r.values.v[kd::kVoltageRms] = u1;
    r.values.v[kd::kVoltageRms + 1] = u2;
    r.values.v[kd::kVoltageRms + 2] = u3;
    r.values.v[kd::kVoltageAngle] = static_cast<float>(a1);
    r.values.v[kd::kVoltageAngle + 1] = static_cast<float>(a2);
    r.values.v[kd::kVoltageAngle + 2] = static_cast<float>(a3);
    return r;
}

struct Expected {
    double upos, uneg, uzero, unbalance, u12, u13, u23;
};

// Values worked out by hand from the phasors (phase 1 at 0 degrees):
//   Upos = |U1 + a U2 + a^2 U3| / 3, Uneg = |U1 + a^2 U2 + a U3| / 3,
//   Uzero = |U1 + U2 + U3| / 3 with a = 1 at 120 degrees.
TEST(CalculateUnbalance, SymmetricalComponentsAgainstHandValues) {
    const double r3 = std::sqrt(3.0);
    struct Case {
        const char* name;
        kd::IntervalRecord record;
        Expected e;
    } cases[] = {
        {"balanced", phases(230, 230, 230, 0, -2 * kPi / 3, 2 * kPi / 3), {230, 0, 0, 0, 230 * r3, 230 * r3, 230 * r3}},
        // U1 = 230, U2 = U3 = 207: Upos = (230 + 2*207)/3, Uneg = Uzero = (230 - 207)/3.
        {"one phase low",
         phases(230, 207, 207, 0, -2 * kPi / 3, 2 * kPi / 3),
         {644.0 / 3, 23.0 / 3, 23.0 / 3, 2300.0 / 644, std::sqrt(230.0 * 230 + 207.0 * 207 + 230.0 * 207),
          std::sqrt(230.0 * 230 + 207.0 * 207 + 230.0 * 207), 207 * r3}},
        // U3 = 0: Upos = Uneg = Uzero = 460 / 3 in magnitude; the line voltages
        // to the lost phase are the phase voltages.
        {"one phase lost",
         phases(230, 230, 0, 0, -2 * kPi / 3, 0),
         {460.0 / 3, 230.0 / 3, 230.0 / 3, 50.0, 230 * r3, 230, 230}},
        {"reversed sequence",
         phases(230, 230, 230, 0, 2 * kPi / 3, -2 * kPi / 3),
         {0, 230, 0, INFINITY, 230 * r3, 230 * r3, 230 * r3}},
        {"phase 2 off by 0.01 rad",
         phases(230, 230, 230, 0, -2 * kPi / 3 + 0.01, 2 * kPi / 3),
         {230.0 / 3 * std::sqrt(5 + 4 * std::cos(0.01)), 230 * 2 * std::sin(0.005) / 3, 230 * 2 * std::sin(0.005) / 3,
          0.3333, 230 * std::sqrt(2 - 2 * std::cos(2 * kPi / 3 - 0.01)), 230 * r3,
          230 * std::sqrt(2 - 2 * std::cos(2 * kPi / 3 + 0.01))}},
        // U1 + U2 cos(a) < 0: U1 = 10, U2 = U3 = 230 at 180 degrees. The zero
        // sequence is |10 - 460| / 3 = 150 (a one-argument arc tangent puts the
        // intermediate sum in the wrong half-plane and gives 10 / 3); the
        // rotated phasors of U2 and U3 add up to 230 for both other sequences.
        {"phasor sum with a negative real part", phases(10, 230, 230, 0, kPi, kPi), {80, 80, 150, 100, 240, 240, 0}},
    };
    for (const auto& c : cases) {
        viewer::UnbalanceRecord out;
        out.U[0] = 123.0f;  // not touched
        viewer::CalculateUnbalance(out, c.record);
        SCOPED_TRACE(c.name);
        auto near = [](double expected) { return 2e-3 + 2e-5 * std::abs(expected); };
        EXPECT_NEAR(out.Upos, c.e.upos, near(c.e.upos));
        EXPECT_NEAR(out.Uneg, c.e.uneg, near(c.e.uneg));
        EXPECT_NEAR(out.Uzero, c.e.uzero, near(c.e.uzero));
        EXPECT_NEAR(out.U12, c.e.u12, near(c.e.u12));
        EXPECT_NEAR(out.U13, c.e.u13, near(c.e.u13));
        EXPECT_NEAR(out.U23, c.e.u23, near(c.e.u23));
        if (std::isinf(c.e.unbalance))
            EXPECT_GT(out.unbalance, 1e4);
        else
            EXPECT_NEAR(out.unbalance, c.e.unbalance, 1e-3);
        EXPECT_EQ(out.U[0], 123.0f);
    }
}

TEST(CalculateUnbalance, RecordedOrderIsExchangedBeforeTheComputation) {
    // The analyzer's order: phase 2 at +120 degrees, phase 3 at -120 degrees.
    const auto recorded = phases(230, 231, 229, 0.1, 0.1 + 2 * kPi / 3, 0.1 - 2 * kPi / 3);
    viewer::UnbalanceRecord viaHelper, direct;
    viewer::CalculateRecordedUnbalance(viaHelper, recorded);
    viewer::CalculateUnbalance(direct, phases(230, 229, 231, 0.1, 0.1 - 2 * kPi / 3, 0.1 + 2 * kPi / 3));
    EXPECT_FLOAT_EQ(viaHelper.Upos, direct.Upos);
    EXPECT_FLOAT_EQ(viaHelper.Uneg, direct.Uneg);
    EXPECT_FLOAT_EQ(viaHelper.U12, direct.U12);
    EXPECT_FLOAT_EQ(viaHelper.U13, direct.U13);
    EXPECT_NEAR(viaHelper.Upos, 230.0, 0.01);
    EXPECT_LT(viaHelper.unbalance, 0.5);
}

// A float a slot of the cache shares with d: only bits above its low ones differ.
float sameSlot(float d) { return std::bit_cast<float>(std::bit_cast<uint32_t>(d) ^ (1u << 14)); }

// The recorded angles of phase 1 at 0, phase 2 at +120 and phase 3 at -120
// degrees, each moved by the radians given.
kd::IntervalRecord recordedAt(float u, double off1, double off2, double off3) {
    return phases(u, u + 1, u - 1, off1, 2 * kPi / 3 + off2, -2 * kPi / 3 + off3);
}

// The cache gives every word the computation afresh gives: on repeated
// differences (its hits) and on the angles of the record before, on
// differences that share a slot with the one held (a stale slot would give
// the other's trigonometry), on signed zeros and on angles that are no
// numbers or far beyond a turn.
TEST(CalculateUnbalance, CachedTrigonometryGivesTheSameWordsAsComputedAfresh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float steady = static_cast<float>(2 * kPi / 3);
    std::vector<kd::IntervalRecord> records = {
        recordedAt(230, 0, 0, 0),
        recordedAt(231, 0, 0, 0),  // the same differences again
        recordedAt(229, 0, 1e-6, -1e-6),
        recordedAt(230, 0, 0, 0),
        phases(230, 231, 229, 0, sameSlot(steady), -steady),
        phases(230, 231, 229, 0, steady, sameSlot(-steady)),
        recordedAt(230, 0, 0, 0),  // back to the slot's first occupant
        phases(230, 230, 230, 0, 0, 0),
        phases(230, 230, 230, -0.0, -0.0, 0),
        phases(230, 230, 230, 0, -0.0, -0.0),
        phases(230, 231, 229, 0, nan, -steady),
        phases(231, 230, 229, 0, nan, -steady),  // the angles of the record before
        phases(230, 231, 229, 0, 20, -20),       // 1146 degrees
        phases(230, 231, 229, 0, 20, -20),
        phases(230, 231, 229, 0, std::numeric_limits<float>::infinity(), -steady),
        phases(230, 231, 229, 1.5, -1.5, 3.1),
        phases(230, 231, 229, 1.5, -1.5, 3.1),
    };
    viewer::AngleTermCache cache;
    for (size_t i = 0; i < records.size(); ++i) {
        viewer::UnbalanceRecord afresh, cached;
        viewer::CalculateRecordedUnbalance(afresh, records[i]);
        viewer::CalculateRecordedUnbalance(cached, records[i], cache);
        EXPECT_EQ(std::memcmp(&afresh, &cached, sizeof afresh), 0) << "record " << i;
    }
}

}  // namespace
