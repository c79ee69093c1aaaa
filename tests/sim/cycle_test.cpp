// Continuous output: one 1472-byte record per cycle with sound counters, date
// and time, and values that agree with each other.
#include <cmath>
#include <complex>
#include <numbers>

#include "shared/datetime_words.h"
#include "sim/supply.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;
constexpr double kPi = std::numbers::pi;

// Reads value v of the record's value array.
float value(const kd::InstrumentCycleRecord& r, int v) { return r.values.v[v]; }

TEST_F(SimTest, OneRecordPerCycleWithConsecutiveCounts) {
    start();
    startRecording();
    // Nothing is due in the first 0.1 s; by 2.05 s ten 0.2-s cycles have each produced one reply.
    EXPECT_TRUE(replies(0.1).empty());
    auto got = replies(1.95);
    ASSERT_EQ(got.size(), 10u);
    float previous = -1;
    for (const std::string& reply : got) {
        EXPECT_EQ(reply.size(), 1704u);  // 52 blocks and the line feed
        const auto r = decodeCycle(reply);
        // Status 2 and a 0.2-s cycle time are expected in every reply while recording.
        EXPECT_EQ(r.header.fsta, 2);
        EXPECT_FLOAT_EQ(r.header.cycr, 0.2f);
        if (previous >= 0) {
            // countDistance absorbs the 65535 to 0 wrap, so consecutive replies always differ by
            // exactly one.
            EXPECT_EQ(kd::countDistance(previous, r.header.count), 1.0f);
        }
        previous = r.header.count;
        EXPECT_TRUE(kd::isValidBcdDate(r.header.date));
        EXPECT_TRUE(kd::isValidBcdTime(r.header.time));
    }
}

TEST_F(SimTest, CountWrapsAt65536) {
    // Starting two below the wrap, the fourth cycle shows 1.
    start("count = 65534\n");
    startRecording();
    std::vector<float> counts;
    for (const auto& reply : replies(1.0)) counts.push_back(decodeCycle(reply).header.count);
    ASSERT_GE(counts.size(), 4u);
    EXPECT_EQ(counts[0], 65534.0f);
    EXPECT_EQ(counts[1], 65535.0f);
    EXPECT_EQ(counts[2], 0.0f);
    EXPECT_EQ(counts[3], 1.0f);
}

TEST_F(SimTest, DateAndTimeFollowTheClockAcrossMidnight) {
    start(simtest::scenarioFrom("power_on = 2024-12-31 23:59:59\n"));
    startRecording();
    auto got = replies(2.0);
    // Starting one second before midnight on the last day of the year, the first reply carries
    // that second and the last one the first second of the new year, across day, month and year.
    ASSERT_EQ(got.size(), 10u);
    const auto first = decodeCycle(got.front()).header;
    const auto last = decodeCycle(got.back()).header;
    EXPECT_EQ(first.date, kd::makeDateWord(2024, 12, 31));
    EXPECT_EQ(first.time, kd::makeTimeWord(23, 59, 59));
    EXPECT_EQ(last.date, kd::makeDateWord(2025, 1, 1));
    EXPECT_EQ(last.time, kd::makeTimeWord(0, 0, 0));
}

TEST_F(SimTest, FlickerCountdownsFollowFtimAndFlps) {
    start();
    // FTIM 60 gives 60-s short-term intervals and FLPS 3 puts three in a long-term one, so fltr
    // starts at 3 × 60 = 180.
    startRecording("FLPS 3;FTIM 60;*OPC?\n");
    // START produces no reply.
    ASSERT_EQ(ask("START\n"), "");
    std::vector<kd::CycleHeader> h;
    for (const auto& reply : replies(125.0)) h.push_back(decodeCycle(reply).header);
    // 125 s at five cycles per second gives 625 records.
    ASSERT_EQ(h.size(), 625u);
    EXPECT_EQ(h[0].fstr, 60);
    EXPECT_EQ(h[0].fltr, 180);
    // fstr counts down once per second, every five cycles, and restarts at 60 after 300 cycles, 60
    // s.
    EXPECT_EQ(h[5].fstr, 59);    // one second later
    EXPECT_EQ(h[299].fstr, 1);   // the last cycle of the first interval
    EXPECT_EQ(h[300].fstr, 60);  // the next interval begins
    EXPECT_EQ(h[300].fltr, 120);
    // fltr drops one per second without restarting within its 180 s: cycle 624 is 124.8 s in, so
    // 180 − 124 = 56.
    EXPECT_EQ(h[624].fltr, 56);
}

TEST_F(SimTest, MaxPaceMakesTheNextCycleWhenTheLastWasRead) {
    // At this pace a new cycle is made once the previous reply has been read, with no clock time
    // passing.
    start("", sim::Pace::asFastAsRead());
    startRecording();
    float previous = -1;
    for (int i = 0; i < 1000; ++i) {
        const std::string reply = analyzer->readAll();
        const auto r = decodeCycle(reply);
        if (previous >= 0) {
            ASSERT_EQ(kd::countDistance(previous, r.header.count), 1.0f);
        }
        previous = r.header.count;
    }
    // The clock never moved: all 1000 cycles came from reads, not from elapsed time.
    EXPECT_EQ(clock.monotonic(), 0.0);
    EXPECT_EQ(analyzer->cycleRepliesSent(), 1000);
}

TEST_F(SimTest, AcceleratedPaceRunsFaster) {
    // Ten times faster, 0.2 s of clock time covers ten 0.2-s cycles.
    start("", sim::Pace::times(10));
    startRecording();
    EXPECT_EQ(replies(0.2).size(), 10u);
}

TEST_F(SimTest, TextFormatCyclesAreOneLineEach) {
    start();
    // SHORT switches replies to text: queried values separated by ';', values of a range by ','.
    ASSERT_EQ(ask("SYST:LANG SHORT;*OPC?\n"), "1\n");
    ask("ACTN;COUNT?;FSTA?;HUAM1? (1:3)\n");
    ask("CONT ON\n");
    // After 0.45 s two cycles, at 0.2 and 0.4 s, have each given one line: count, status and the
    // three values of the (1:3) range.
    clock.advance(0.45);
    EXPECT_EQ(analyzer->readAll(), "0;2;230,0,0\n1;2;230,0,0\n");
}

struct ConsistencyCase {
    const char* name;
    const char* scenario;
};

class Consistency : public SimTest, public ::testing::WithParamInterface<ConsistencyCase> {};

TEST_P(Consistency, DerivedValuesAgree) {
    sim::Scenario sc = *sim::builtinScenario(GetParam().scenario);
    // A fixed power-on time makes the decoded date the same on every run.
    sc.powerOn = clk::DateTime{2024, 3, 1, 12, 0, 0};
    start(sc);
    startRecording();
    const auto r = decodeCycle(replies(0.2).at(0));
    for (int p = 1; p <= 3; ++p) {
        const int i = p - 1;
        double u2 = 0, i2 = 0, uh = 0, ih = 0, pSum = 0, qSum = 0;
        // One angle per phase, taken from the fundamental angles, is applied to every harmonic
        // product below.
        const double phi = sim::wrapAngle(value(r, kd::kCurrentAngle + i) - value(r, kd::kVoltageAngle + i));
        for (int n = 1; n <= 40; ++n) {
            const double un = value(r, kd::harmonicIndex(kd::kVoltageHarmonics, p, n));
            const double in = value(r, kd::harmonicIndex(kd::kCurrentHarmonics, p, n));
            u2 += un * un;
            i2 += in * in;
            // The fundamental is left out of the THD sums.
            if (n > 1) uh += un * un, ih += in * in;
            pSum += un * in * std::cos(phi);
            qSum += un * in * std::sin(phi);
        }
        const double u = value(r, kd::kVoltageRms + i), cur = value(r, kd::kCurrentRms + i);
        const double u1 = value(r, kd::harmonicIndex(kd::kVoltageHarmonics, p, 1));
        const double i1 = value(r, kd::harmonicIndex(kd::kCurrentHarmonics, p, 1));
        // A relative tolerance of 0.1 %, as the record holds floats.
        EXPECT_NEAR(u, std::sqrt(u2), 1e-3 * u) << "phase " << p;
        EXPECT_NEAR(cur, std::sqrt(i2), 1e-3 * cur);
        // The added 1e-3 keeps the check meaningful when P or Q is near zero and the relative term
        // vanishes.
        EXPECT_NEAR(value(r, kd::kActivePower + i), pSum, 1e-3 * std::abs(pSum) + 1e-3);
        EXPECT_NEAR(value(r, kd::kReactivePower + i), qSum, 1e-3 * std::abs(qSum) + 1e-3);
        EXPECT_NEAR(value(r, kd::kApparentPower + i), u * cur, 1e-3 * u * cur);
        EXPECT_NEAR(value(r, kd::kPowerFactor + i), pSum / (u * cur), 1e-4);
        EXPECT_NEAR(value(r, kd::kVoltageThd + i), 100 * std::sqrt(uh) / u1, 1e-3);
        EXPECT_NEAR(value(r, kd::kCurrentThd + i), 100 * std::sqrt(ih) / i1, 1e-3);
        // Each phase has 20 half-wave values, stored phase by phase from index 20 × i.
        for (int h = 0; h < 20; ++h) EXPECT_NEAR(r.halfWaves.rms[20 * i + h], u, 1e-3 * u);
        EXPECT_LE(std::abs(value(r, kd::kVoltageAngle + i)), kPi);
        EXPECT_LE(std::abs(value(r, kd::kCurrentAngle + i)), kPi);
    }
}

// The last argument names each instance after its case, so a failure shows the scenario.
INSTANTIATE_TEST_SUITE_P(Sim, Consistency,
                         ::testing::Values(ConsistencyCase{"Normal", "normal"}, ConsistencyCase{"Plain", "plain"},
                                           ConsistencyCase{"Harmonics", "harmonics"},
                                           ConsistencyCase{"Unbalanced", "unbalanced"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimTest, BalancedPhasesAtPlusAndMinus120Degrees) {
    // 30° of lag on 230 V and 5 A gives P = 230 × 5 × cos 30° ≈ 996 W per phase.
    start("phi = 30\n");
    startRecording();
    const auto r = decodeCycle(replies(0.2).at(0));
    EXPECT_NEAR(value(r, kd::kVoltageAngle + 0), 0.0, 1e-6);
    // Angles count lag, so phase 2, lagging phase 1 by 120°, reads +2π/3 and phase 3 −2π/3.
    EXPECT_NEAR(value(r, kd::kVoltageAngle + 1), 2 * kPi / 3, 1e-6);
    EXPECT_NEAR(value(r, kd::kVoltageAngle + 2), -2 * kPi / 3, 1e-6);
    EXPECT_NEAR(value(r, kd::kActivePower), 230 * 5 * std::cos(kPi / 6), 0.01);
    EXPECT_NEAR(value(r, kd::kCurrentRms + 3), 0.0, 1e-3);  // balanced: no neutral current
}

// Angles count lag, as the phase order does: an inductive load (Q > 0) reports
// its current phi behind its voltage, and so do the sampled waveforms.
TEST_F(SimTest, AnInductiveLoadsCurrentLagsItsVoltage) {
    start("phi = 30\n");
    startRecording();
    const auto r = decodeCycle(replies(0.2).at(0));
    for (int p = 0; p < 3; ++p) {
        EXPECT_GT(value(r, kd::kReactivePower + p), 0.0f) << "phase " << p + 1;
        EXPECT_NEAR(sim::wrapAngle(value(r, kd::kCurrentAngle + p) - value(r, kd::kVoltageAngle + p)), kPi / 6, 1e-6);
    }
    EXPECT_NEAR(value(r, kd::kCurrentAngle + 0), kPi / 6, 1e-6);
    // Phase 3's voltage at −2π/3 plus the 30° lag: −2π/3 + π/6 = −π/2.
    EXPECT_NEAR(value(r, kd::kCurrentAngle + 2), kPi * (-2.0 / 3 + 1.0 / 6), 1e-6);

    sim::Scenario sc = *sim::builtinScenario("plain");
    sc.phi = {30, 30, 30};
    const sim::SupplyModel supply(sc);
    // An upward zero crossing, as a share of the 20-ms period.
    const auto rising = [&](int phase, bool current) {
        const double step = 1e-6;
        for (double t = 0.001; t < 0.03; t += step)
            if (supply.sample(phase, current, t - step, {}) < 0 && supply.sample(phase, current, t, {}) >= 0)
                return t / 0.02;
        return -1.0;
    };
    const struct {
        int phase;
        bool current;
        double share;
    } crossings[] = {{1, false, 0.0},
                     {1, true, 30.0 / 360},
                     {2, false, 1.0 / 3},
                     {3, false, 2.0 / 3},
                     {3, true, 2.0 / 3 + 30.0 / 360}};
    // remainder(…, 1.0) compares shares modulo one period: phase 1's voltage crosses at 0, but the
    // scan starts at 1 ms, finds it at 20 ms, share 1.0, and 1.0 − 0.0 leaves remainder 0.
    for (const auto& c : crossings)
        EXPECT_NEAR(std::remainder(rising(c.phase, c.current) - c.share, 1.0), 0.0, 1e-3)
            << "phase " << c.phase << (c.current ? " I" : " U");
}

TEST_F(SimTest, UnbalanceIsTheNegativeSequenceShare) {
    start("unbalance = 4\n");
    startRecording();
    const auto r = decodeCycle(replies(0.2).at(0));
    using C = std::complex<double>;
    // Positive sequence with angles counting lag: U1 + a^-1 U2 + a U3.
    const C a = std::polar(1.0, 2 * kPi / 3);
    C u[3];
    for (int p = 0; p < 3; ++p)
        u[p] = std::polar<double>(value(r, kd::kVoltageRms + p), value(r, kd::kVoltageAngle + p));
    const C pos = (u[0] + u[1] / a + u[2] * a) / 3.0;
    const C neg = (u[0] + u[1] * a + u[2] / a) / 3.0;
    // unbalance = 4 is expected as a ratio of 0.04 between the two sequences.
    EXPECT_NEAR(std::abs(neg) / std::abs(pos), 0.04, 1e-5);
}

TEST_F(SimTest, ScalesMultiplyWhatIsReported) {
    start();
    // SCAL1 scales only phase 1, so phase 2 keeps its 230 V.
    ASSERT_EQ(ask("SENS:VOLT:SCAL1 2.000000;*OPC?\n"), "1\n");
    ASSERT_EQ(ask("SENS:CURR:SCAL1 10.000000;*OPC?\n"), "1\n");
    startRecording();
    const auto r = decodeCycle(replies(0.2).at(0));
    // 230 V × 2 = 460 V and 5 A × 10 = 50 A.
    EXPECT_FLOAT_EQ(value(r, kd::kVoltageRms), 460.0f);
    EXPECT_FLOAT_EQ(value(r, kd::kCurrentRms), 50.0f);
    EXPECT_FLOAT_EQ(value(r, kd::kVoltageRms + 1), 230.0f);
    // Apparent power follows the scaled values: 460 × 50 = 23000.
    EXPECT_NEAR(value(r, kd::kApparentPower), 23000.0f, 0.5);
}

}  // namespace
