/*
 * Tests of PrepareUnbalanceBuffer: each test writes interval records through writeIntervalParts,
 * sets input.analysisResolution where a step should span more than one record, runs the
 * preparation through the fixture and reads the resulting list back as UnbalanceRecord values.
 * supply fills a record's raw value slots with voltages, currents, angles in radians and a
 * frequency, and healthy applies it to steady records. The checks cover the symmetrical components
 * and phase data of single records, the means taken over a step, the marker records stamped into
 * gaps, agreement with the harmonics preparation on the same gap, and cancellation.
 */
#include "viewer/prepare/unbalance_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/fileio/fileio.h"
#include "tests/support/project_fixture.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/unbalance_record.h"

namespace {

using viewer::UnbalanceRecord;
using viewertest::intervalRecord;
constexpr double kPi = std::numbers::pi;

// Copies the list's items into a vector so tests can take its size and index records directly.
std::vector<UnbalanceRecord> items(const viewer::PrepareResult& r) {
    const auto s = lst::ListItemsAs<UnbalanceRecord>(r.recordList);
    return {s.begin(), s.end()};
}

// Expected times come from the same helper that stamps the input records, so 36000 + n reads as n
// seconds after 10:00:00 without the test repeating the header's time format.
int32_t at(int secondOfDay) { return intervalRecord(secondOfDay, 0).header.time; }

// A healthy supply as the analyzer reports it: phase 2 at +120 degrees and
// phase 3 at -120 degrees of phase 1.
void supply(kd::IntervalRecord& r, float u1, float u2, float u3) {
    float* v = r.values.v;
    v[0] = u1, v[1] = u2, v[2] = u3;
    // Slots 4 to 6 are the phase currents, reported unchanged as I[0] to I[2].
    v[4] = 10, v[5] = 11, v[6] = 12;
    // Voltage angles of 0, +2π/3 and -2π/3 rad; the preparation reports them in degrees as 0, 120
    // and -120, in this same order.
    v[33] = 0.0f, v[34] = static_cast<float>(2 * kPi / 3), v[35] = static_cast<float>(-2 * kPi / 3);
    v[36] = -0.5f, v[37] = 1.5f, v[38] = -2.5f;
    // Slot 8 is the frequency used only when the header's cycr is 0; otherwise f is 10 / cycr, so
    // a cycr of 0.25 gives 40 Hz.
    v[8] = 49.5f;
}

std::vector<kd::IntervalRecord> healthy(int n) {
    auto recs = viewertest::steadyRecords(n, 1.0f, 600);
    for (auto& r : recs) supply(r, 230, 230, 230);
    return recs;
}

struct UnbalancePreparation : viewertest::ProjectTest {
    // Cancellation is scripted at progress call cancelAt, and 0 lets the run finish; the progress
    // object is copied out so tests can read its label and cancel text afterwards.
    viewer::PrepareResult run(int cancelAt = 0) {
        viewertest::ScriptedProgress p(cancelAt);
        auto r = viewer::PrepareUnbalanceBuffer(input, p);
        progress = p;
        return r;
    }
    viewertest::ScriptedProgress progress;
};

TEST_F(UnbalancePreparation, RecordedPhaseOrderGivesABalancedSupplyAndIsKeptInTheRecord) {
    writeIntervalParts({healthy(3)});
    const auto out = items(run());
    ASSERT_EQ(out.size(), 3u);
    // The middle record, away from the ends of the list.
    const auto& r = out[1];
    EXPECT_NEAR(r.Upos, 230.0, 1e-3);
    EXPECT_NEAR(r.Uneg, 0.0, 1e-3);
    EXPECT_NEAR(r.Uzero, 0.0, 1e-3);
    EXPECT_NEAR(r.unbalance, 0.0, 1e-3);
    // For 230 V phases 120 degrees apart the line-to-line voltage is 230 * sqrt(3), about 398.4 V.
    EXPECT_NEAR(r.U12, 230 * std::sqrt(3.0), 1e-2);
    EXPECT_NEAR(r.U23, 230 * std::sqrt(3.0), 1e-2);
    EXPECT_EQ(r.U[1], 230.0f);
    EXPECT_EQ(r.I[0], 10.0f);
    EXPECT_EQ(r.I[2], 12.0f);
    EXPECT_NEAR(r.phiU[1], 120.0, 1e-4) << "angles keep the recorded order, in degrees";
    EXPECT_NEAR(r.phiU[2], -120.0, 1e-4);
    EXPECT_NEAR(r.phiI[1], 1.5 * 180 / kPi, 1e-4);
    EXPECT_FLOAT_EQ(r.f, 50.0f) << "10 / CYCR";
    // The second output keeps the time of the second input, one second after the first.
    EXPECT_EQ(r.time, at(36001));
    EXPECT_EQ(progress.label, "Percent Complete");
    EXPECT_EQ(progress.cancelText, "Cancel");
}

TEST_F(UnbalancePreparation, MeansPerPhaseFrequencyFromCycleDurationAndPlainAngleMeans) {
    auto recs = healthy(4);
    const float u2[] = {228, 232, 230, 240};
    for (int i = 0; i < 4; ++i) recs[i].values.v[1] = u2[i];
    recs[0].values.v[33] = static_cast<float>(-179 * kPi / 180);
    recs[1].values.v[33] = static_cast<float>(179 * kPi / 180);
    recs[2].values.v[33] = recs[3].values.v[33] = 0;
    for (auto& r : recs) r.header.cycr = 0.0f;  // the record's own frequency
    // A cycr of 0.25 gives 10 / 0.25 = 40 Hz for records 2 and 3, so the first step's mean is
    // (49.5 + 49.5 + 40) / 3, about 46.33 Hz.
    recs[2].header.cycr = recs[3].header.cycr = 0.25f;
    writeIntervalParts({recs});
    input.analysisResolution = 2.0f;  // the first step takes records 0 to 2
    const auto out = items(run());
    // Only one step completes, so record 3 and its 240 V stay out of the phase-2 mean (228 + 232 +
    // 230) / 3 = 230.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].U[1], 230.0f) << "mean of the phase-2 values only";
    EXPECT_EQ(out[0].U[2], 230.0f);
    EXPECT_NEAR(out[0].phiU[0], 0.0, 1e-3) << "-179 and +179 degrees average to 0";
    EXPECT_FLOAT_EQ(out[0].f, (49.5f + 49.5f + 40.0f) / 3);
}

TEST_F(UnbalancePreparation, ComponentsAreMeansOfThePerRecordValues) {
    auto recs = healthy(3);
    supply(recs[1], 230, 200, 230);  // one low record among balanced ones
    writeIntervalParts({recs});
    input.analysisResolution = 2.0f;
    const auto out = items(run());
    ASSERT_EQ(out.size(), 1u);
    // record 1 alone: Uneg = Uzero = 30 / 3 = 10, Upos = 660 / 3 = 220, factor 100 / 22 %
    EXPECT_NEAR(out[0].Uneg, 10.0 / 3, 1e-3);
    // Upos per record is 230, 220 and 230 V, and the step reports their mean, about 226.67 V.
    EXPECT_NEAR(out[0].Upos, (230 + 220 + 230) / 3.0, 1e-3);
    EXPECT_NEAR(out[0].unbalance, 100.0 / 22 / 3, 1e-3) << "the mean of the factors, not Uneg / Upos";
}

// Two records, then a logger record four storage intervals later.
std::vector<kd::IntervalRecord> withGap(int32_t fsta) {
    // fsta chooses how the gap is filled: 30 gives marker records at the storage interval, and 2
    // gives an agent record that closes the gap in one step.
    auto recs = healthy(3);
    auto late = intervalRecord(36006, 30.0f, fsta, 599 - 6);
    supply(late, 230, 230, 230);
    recs.push_back(late);
    return recs;
}

TEST_F(UnbalancePreparation, GapsAreStampedInStorageIntervalsAndSkipRepeatsWhateverTheStatus) {
    struct Case {
        const char* name;
        float resolution;
        int32_t fsta;
        std::vector<int> stamps;  // seconds after 10:00:00
        std::vector<bool> marked;
    } cases[] = {
        {"marker records at the storage interval", 1.0f, 30, {0, 1, 2, 3, 4, 5, 6}, {0, 0, 0, 1, 1, 1, 1}},
        // elapsed seconds count only for single steps, so the gap closes one step, at 2 + 4 x 1 s
        {"resolution of two intervals", 2.0f, 30, {2, 6}, {0, 1}},
        {"agent record: one step", 1.0f, 2, {0, 1, 2, 6}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIntervalParts({withGap(c.fsta)});
        input.analysisResolution = c.resolution;
        const auto out = items(run());
        // With resolution 1 and fsta 30, the three healthy records plus four stamps from 3 to 6
        // make seven outputs; in the agent case the late record is a fourth, unmarked output.
        ASSERT_EQ(out.size(), c.stamps.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].time, at(36000 + c.stamps[i])) << i;
            // Views each output as 32-bit words; in a marker record every word from 2 to 21 holds
            // kMissingValueMarkerBits, and in any other record none of them does.
            const auto* w = reinterpret_cast<const uint32_t*>(&out[i]);
            for (size_t k = 2; k < 22; ++k)
                ASSERT_EQ(w[k] == viewer::kMissingValueMarkerBits, c.marked[i]) << i << " word " << k;
        }
    }

    auto recs = healthy(3);
    // A repeated header count marks a record that is dropped, so three inputs give two outputs
    // even at resolution 1.
    recs[2].header.count = recs[1].header.count;  // an agent record repeating its cycle
    writeIntervalParts({recs});
    input.analysisResolution = 1.0f;
    EXPECT_EQ(items(run()).size(), 2u);
}

TEST_F(UnbalancePreparation, TheHarmonicsPreparationCountsTheSameGapAtItsResolution) {
    // Same input and resolution as the second unbalance case, which stamps 2 and 6; the harmonics
    // list here stamps 2, 4 and 10.
    writeIntervalParts({withGap(30)});
    input.analysisResolution = 2.0f;
    viewertest::ScriptedProgress p;
    const auto harm = viewer::PrepareHarmonicBuffer(input, p);
    const auto s = lst::ListItemsAs<viewer::HarmonicRecord>(harm.recordList);
    std::vector<int32_t> times;
    for (const auto& h : s) times.push_back(h.time);
    // FSTR shows 4 s: the step completes at once and again two steps later.
    EXPECT_EQ(times, (std::vector<int32_t>{at(36002), at(36004), at(36010)}));
}

TEST_F(UnbalancePreparation, CancelKeepsTheListButLeavesNoWorkingFile) {
    writeIntervalParts({healthy(10)});
    // Cancellation is requested at the third progress call; the two records finished before it
    // stay in the returned list, neither the working file nor its .part remains, and exactly one
    // popup is shown.
    const auto r = run(3);
    EXPECT_EQ(r.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(lst::ListNumItems(r.recordList), 2u);
    EXPECT_FALSE(fileio::FileExists(base + "unb.tmp"));
    EXPECT_FALSE(fileio::FileExists(base + "unb.tmp.part"));
    EXPECT_EQ(popups.calls().size(), 1u);
}

}  // namespace
