// Scenario events show in the cycle values: dips and interruptions in the
// half-wave values and the r.m.s., frequency, signalling, flicker and inputs.
#include <cmath>

#include "shared/byte_order.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// The records of the first n cycles after the start of the recording.
class EventTest : public SimTest {
protected:
    // Starts the scenario, runs the agent's start, lets the given seconds pass on the virtual
    // clock and decodes every reply; a cycle lasts 0.2 s here, so 1.6 s gives eight records.
    std::vector<kd::InstrumentCycleRecord> cycles(const std::string& scenario, double seconds) {
        start(scenario);
        startRecording();
        std::vector<kd::InstrumentCycleRecord> out;
        for (const auto& reply : replies(seconds)) out.push_back(decodeCycle(reply));
        return out;
    }
};

TEST_F(EventTest, DipShowsInTheHalfWavesOfItsPhase) {
    // 100 ms at 60 % on phase 1, starting at 1.0 s: the first half of cycle 5.
    auto c = cycles("dip = 1.0, 0.1, 60, 1\n", 1.6);
    // The dip from 1.0 s to 1.1 s lies in cycle 5, and phase 1's first ten half-waves of 10 ms
    // cover its first 100 ms; the rms array holds twenty half-waves per phase, phase p starting at
    // 20 * p.
    ASSERT_EQ(c.size(), 8u);
    const auto& hw = c[5].halfWaves.rms;
    for (int h = 0; h < 10; ++h) EXPECT_NEAR(hw[h], 138.0, 1e-3) << h;
    for (int h = 10; h < 20; ++h) EXPECT_NEAR(hw[h], 230.0, 1e-3) << h;
    for (int h = 20; h < 60; ++h) EXPECT_NEAR(hw[h], 230.0, 1e-3) << h;  // phases 2 and 3
    // The cycle r.m.s. averages squares over time: half at 138 (60 % of 230) and half at 230 gives
    // sqrt(71944 / 2), about 189.7, so f2 below is about 0.68.
    EXPECT_NEAR(c[5].values.v[kd::kVoltageRms], std::sqrt((138.0 * 138 + 230.0 * 230) / 2), 1e-2);
    EXPECT_NEAR(c[4].values.v[kd::kVoltageRms], 230.0, 1e-3);
    EXPECT_NEAR(c[6].values.v[kd::kVoltageRms], 230.0, 1e-3);
    // The load follows the voltage: the power falls with its square.
    const double f2 = std::pow(c[5].values.v[kd::kVoltageRms] / 230.0, 2);
    EXPECT_NEAR(c[5].values.v[kd::kActivePower], c[4].values.v[kd::kActivePower] * f2, 0.05);
}

TEST_F(EventTest, HalfWaveCoveredPartlyGetsItsRmsShare) {
    auto c = cycles("dip = 0.205, 0.01, 0, 2\n", 0.4);  // half of half-waves 0 and 1 of cycle 1
    ASSERT_EQ(c.size(), 2u);
    const float* hw = c[1].halfWaves.rms + 20;
    // Cycle 1 starts at 0.2 s, and the 10 ms dip to zero on phase 2 covers the second half of
    // half-wave 0 and the first half of half-wave 1. Each keeps half its squared value: 230 *
    // sqrt(0.5), about 162.6.
    EXPECT_NEAR(hw[0], 230.0 * std::sqrt(0.5), 1e-2);
    EXPECT_NEAR(hw[1], 230.0 * std::sqrt(0.5), 1e-2);
    EXPECT_NEAR(hw[2], 230.0, 1e-3);
}

TEST_F(EventTest, InterruptionAndSwell) {
    // The interruption from 0.4 s for 0.4 s empties cycles 2 and 3; the swell at 115 % on phase 3
    // lifts cycle 5 there to 264.5 and leaves phase 2 at 230.
    auto c = cycles("interruption = 0.4, 0.4, 123\nswell = 1.0, 0.2, 115, 3\n", 1.4);
    ASSERT_EQ(c.size(), 7u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(c[2].values.v[kd::kVoltageRms + p], 0.0f);
        EXPECT_EQ(c[3].values.v[kd::kActivePower + p], 0.0f);
        EXPECT_EQ(c[3].values.v[kd::kPowerFactor + p], 0.0f);
    }
    EXPECT_NEAR(c[4].values.v[kd::kVoltageRms], 230.0, 1e-3);
    EXPECT_NEAR(c[5].values.v[kd::kVoltageRms + 2], 264.5, 1e-3);
    EXPECT_NEAR(c[5].values.v[kd::kVoltageRms + 1], 230.0, 1e-3);
}

TEST_F(EventTest, FrequencyChangeLengthensTheCycle) {
    auto c = cycles("frequency_change = 0.2, 0.3, 49.5\n", 0.7);
    // Ten periods make a cycle, so at 49.5 Hz cycle 1 lasts 10 / 49.5 s, about 0.202 s, as cycr
    // carries; phase 1 and phase 3 both report the new frequency.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[0].values.v[kd::kFreq1], 50.0f);
    EXPECT_FLOAT_EQ(c[1].values.v[kd::kFreq1], 49.5f);
    EXPECT_FLOAT_EQ(c[1].values.v[kd::kFreq1 + 2], 49.5f);
    EXPECT_FLOAT_EQ(c[1].header.cycr, static_cast<float>(10 / 49.5));
}

TEST_F(EventTest, SignallingShowsInTheBinsOfHnrz) {
    start("signalling_level = 0\nsignalling = 0.4, 0.4, 3.0, 185\n");
    startRecording("HNRZ 36;*OPC?\n");  // bins at 175, 180 and 185 Hz
    auto got = replies(1.0);
    // Five cycles in one second; the 185 Hz signal from 0.4 s to 0.8 s lies in cycle 2, while
    // cycle 0 is quiet because the base signalling level is 0.
    ASSERT_EQ(got.size(), 5u);
    const auto quiet = decodeCycle(got[0]), loud = decodeCycle(got[2]);
    for (int p = 0; p < 3; ++p) {
        // Three bins per phase, so 3 * p + 2 is phase p's 185 Hz bin and the two lower bins must
        // stay empty.
        EXPECT_EQ(quiet.signalling.bins[3 * p + 2], 0.0f);
        EXPECT_EQ(loud.signalling.bins[3 * p + 0], 0.0f);
        EXPECT_EQ(loud.signalling.bins[3 * p + 1], 0.0f);
        EXPECT_FLOAT_EQ(loud.signalling.bins[3 * p + 2], 3.0f);
    }
}

TEST_F(EventTest, InputsAndFlicker) {
    auto c = cycles("inputs = 16\ninput = 0.2, 0.2, 3\npst = 0.4\nflicker = 0.4, 0.2, 1.5, 2\n", 0.8);
    ASSERT_EQ(c.size(), 4u);
    // dist1 is 16 at rest and 19 during the input event with value 3, which covers cycle 1.
    EXPECT_EQ(c[0].header.dist1, 16);
    EXPECT_EQ(c[1].header.dist1, 19);
    EXPECT_EQ(c[2].header.dist1, 16);
    // The flicker event reaches only phase 2 (index 1) in cycle 2, and phase 1 keeps the base pst
    // of 0.4.
    EXPECT_FLOAT_EQ(c[2].values.v[kd::kFlicker + 1], 1.5f);
    EXPECT_FLOAT_EQ(c[2].values.v[kd::kFlicker + 0], 0.4f);
}

TEST_F(EventTest, EventsRepeatWithThePeriodFromTheStart) {
    auto c = cycles("period = 1\ndip = 0.2, 0.2, 50, 1\n", 2.2);
    // With a period of 1 s the dip at 0.2 s recurs at 1.2 s, so cycles 1 and 6 of eleven drop to
    // 50 % of 230.
    ASSERT_EQ(c.size(), 11u);
    for (size_t i = 0; i < c.size(); ++i) {
        const bool inDip = i == 1 || i == 6;
        EXPECT_NEAR(c[i].values.v[kd::kVoltageRms], inDip ? 115.0 : 230.0, 1e-3) << i;
    }
}

TEST_F(SimTest, SnapshotWindowAndSamples) {
    start("voltage = 100\ncurrent = 2\nphi = 0\n");
    startRecording();
    replies(1.0);  // five cycles: SCTC 0..4
    ASSERT_EQ(ask("CONT OFF\n"), "");
    ASSERT_EQ(ask("FRZ ON;*OPC?\n"), "#111\n");
    auto sact = simtest::blockData(ask("SACT;SBTR?;SATR?;SCTT?;GFRQ?;SMPL?;SCTC?;*OPC?\n"));
    ASSERT_TRUE(sact.has_value());
    // Five 4-byte values, the 4-byte SCTC value and the one byte of *OPC? make the 25 data bytes,
    // read through the byte-order helpers.
    ASSERT_EQ(sact->size(), 25u);
    const auto* b = reinterpret_cast<const uint8_t*>(sact->data());
    const int32_t sbtr = kd::getI32(b), satr = kd::getI32(b + 4), sctt = kd::getI32(b + 8);
    const float gfrq = kd::getF32(b + 12), smpl = kd::getF32(b + 16);
    EXPECT_EQ(sctt, 4);
    EXPECT_EQ(gfrq, 10000.0f);
    EXPECT_EQ(smpl, 5.0f);
    EXPECT_EQ(satr, 1999);
    EXPECT_EQ(sbtr, 98000);
    EXPECT_EQ((*sact)[24], '1');
    // Two periods of phase 1 voltage and current, from the start of cycle SCTT.
    auto wave = simtest::blockData(ask("WAVE1? 5,(0:399);WAVE1? 4,(0:399)\n"));
    ASSERT_TRUE(wave.has_value());
    // Two arrays of 400 four-byte floats in one block: voltage first, current from byte 1600.
    ASSERT_EQ(wave->size(), 2u * 400 * 4);
    double peakU = 0, peakI = 0;
    for (int i = 0; i < 400; ++i) {
        peakU = std::max(
            peakU, std::abs(static_cast<double>(kd::getF32(reinterpret_cast<const uint8_t*>(wave->data()) + 4 * i))));
        peakI = std::max(
            peakI,
            std::abs(static_cast<double>(kd::getF32(reinterpret_cast<const uint8_t*>(wave->data()) + 1600 + 4 * i))));
    }
    // A sine of r.m.s. 100 peaks at 100 * sqrt(2), about 141.4; current 2 peaks at about 2.83.
    EXPECT_NEAR(peakU, 100 * std::sqrt(2.0), 0.1);
    EXPECT_NEAR(peakI, 2 * std::sqrt(2.0), 0.01);
    // Outside the buffer: refused and queued as an error.
    EXPECT_EQ(ask("WAVE2? 5,(0:2000)\n"), "");
    EXPECT_EQ(ask("FRZ OFF;*OPC?\n"), "#111\n");
    // The format change applies only after this line, so the error still comes as a block: #2 then
    // length 24, the length of -222,"Data out of range".
    EXPECT_EQ(ask("FRMT ASCII;ERRALL?\n"), "#224-222,\"Data out of range\"\n");
}

}  // namespace
