/*
 * PrepareFlickerBuffer turns interval records into FlickerRecord items. Each item carries U, I, P,
 * Q, S, PF and Pst per phase, plus changes dU to dS against the previous output. Values are
 * averaged over blocks of analysisResolution, and rows are inserted for gaps the logger marks. The
 * tests write records whose every value shows its record and index, run the preparation with a
 * scripted progress, and compare the list, the flk.tmp file written from the list's bytes, and
 * what cancels and single events leave behind.
 */
#include "viewer/prepare/flicker_preparation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "prep_fixture.h"
#include "shared/project_files.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/missing_value.h"

namespace prep2test {
namespace {

using viewer::FlickerRecord;

// Value v of a record numbered r is 1000 r + v, so every field shows its source.
kd::IntervalRecord numbered(int r, int secondOfDay, float count, int32_t fsta = 2) {
    kd::IntervalRecord rec;
    // FSTR counts down from 599 through each ten-minute period, so it drops by one per second of
    // the record.
    rec.header = header(secondOfDay, count, fsta, 599 - secondOfDay % 600);
    for (int v = 0; v < static_cast<int>(kd::kMeasuredValueCount); ++v)
        rec.values.v[v] = static_cast<float>(1000 * r + v);
    return rec;
}

std::vector<kd::IntervalRecord> numberedRun(int n, int first = 0) {
    std::vector<kd::IntervalRecord> out;
    // COUNT rises by 5 from one record to the next; the gap cases scale it the same way, 5 per
    // storage interval.
    for (int r = first; r < first + n; ++r) out.push_back(numbered(r, 36000 + r, static_cast<float>(5 * r)));
    return out;
}

struct FlickerPreparation : PrepTest {
    ScriptedProgress progress;
    std::vector<FlickerRecord> run(int cancelAt = 0) {
        progress = ScriptedProgress(cancelAt);
        result = viewer::PrepareFlickerBuffer(input, progress);
        return itemsOf<FlickerRecord>(result.recordList);
    }
    viewer::PrepareResult result;
    std::string workingFile() const { return base + "flk.tmp"; }
};

TEST_F(FlickerPreparation, EveryRecordAtItsOwnResolutionWithChangesAgainstThePreviousOutput) {
    writeIntervalParts({numberedRun(3)});
    const auto out = run();
    ASSERT_EQ(out.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        const FlickerRecord& o = out[static_cast<size_t>(r)];
        const float at = 1000.0f * static_cast<float>(r);
        // Record 0 has no earlier output, so its changes are taken against itself and come out
        // zero. Each later record differs by 1000 from the one before in every value.
        const float change = r == 0 ? 0.0f : 1000.0f;  // the first against the first input record
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(o.U[p], at + static_cast<float>(0 + p));
            EXPECT_EQ(o.I[p], at + static_cast<float>(4 + p));
            EXPECT_EQ(o.P[p], at + static_cast<float>(11 + p));
            EXPECT_EQ(o.Q[p], at + static_cast<float>(14 + p));
            EXPECT_EQ(o.S[p], at + static_cast<float>(17 + p));
            EXPECT_EQ(o.PF[p], at + static_cast<float>(20 + p));
            EXPECT_EQ(o.Pst[p], at + static_cast<float>(29 + p));
            for (float d : {o.dU[p], o.dI[p], o.dP[p], o.dQ[p], o.dS[p]}) EXPECT_EQ(d, change) << "record " << r;
        }
        EXPECT_EQ(o.date, dateWord());
        EXPECT_EQ(o.time, timeWord(36000 + r));
    }
    EXPECT_EQ(progress.title, "Loading and formating the measured data");
    EXPECT_EQ(progress.label, "Percent Complete");
    EXPECT_EQ(progress.cancelText, "Cancel");

    // The working file holds the list's records, little-endian, back to back.
    ASSERT_TRUE(result.workingFileWritten);
    std::vector<uint8_t> expected;
    for (const auto& o : out) {
        uint8_t b[viewer::kFlickerRecordSize];
        viewer::encode(o, b);
        expected.insert(expected.end(), b, b + sizeof b);
    }
    EXPECT_EQ(readBytes(workingFile()), expected);
}

// The file takes the list's own bytes in runs of about a megabyte, and the
// list, not reserved ahead, moves as it grows: several runs with growths
// between them must still give the file every record as listed.
TEST_F(FlickerPreparation, WorkingFileHoldsTheListThroughItsGrowth) {
    // The second part's record numbers continue from 9000, so no two records in the list have the
    // same bytes.
    writeIntervalParts({numberedRun(9000), numberedRun(9000, 9000)});
    const auto out = run();
    ASSERT_EQ(out.size(), 18000u);
    ASSERT_TRUE(result.workingFileWritten);
    const auto file = readBytes(workingFile());
    const auto list = lst::ListItemBytes(result.recordList);
    ASSERT_EQ(file.size(), 18000u * viewer::kFlickerRecordSize);
    ASSERT_EQ(list.size(), file.size());
    EXPECT_EQ(std::memcmp(file.data(), list.data(), file.size()), 0) << "little-endian host";
}

TEST_F(FlickerPreparation, BlocksAverageWhilePstIsTheLastRecordsAndChangesFollowTheBlocks) {
    input.analysisResolution = 3.0f;
    writeIntervalParts({numberedRun(8)});
    const auto out = run();
    // The first record brings no elapsed seconds: records 0-3, then 4-6; 7 is incomplete.
    ASSERT_EQ(out.size(), 2u);
    // U[0] of records 0-3 is 0, 1000, 2000, 3000, mean 1500. Record 0's U[0] is 0, so dU[0] is
    // 1500 too.
    EXPECT_FLOAT_EQ(out[0].U[0], 1500.0f);
    EXPECT_FLOAT_EQ(out[0].dU[0], 1500.0f) << "block mean less the first input record";
    EXPECT_FLOAT_EQ(out[0].dS[2], 1500.0f);
    EXPECT_EQ(out[0].Pst[0], 3029.0f) << "not a mean";
    EXPECT_EQ(out[0].time, timeWord(36003));
    EXPECT_FLOAT_EQ(out[1].P[1], 5012.0f);
    // Block 1's P[1] is the mean of 4012, 5012 and 6012, which is 5012. Block 0's is the mean of
    // 12 to 3012, which is 1512, so the change is 3500.
    EXPECT_FLOAT_EQ(out[1].dP[1], 3500.0f);
    EXPECT_EQ(out[1].Pst[2], 6031.0f);
    EXPECT_EQ(out[1].time, timeWord(36006));
}

struct GapCase {
    const char* name;
    int steps;          // storage intervals between the records either side of the gap
    size_t gapRecords;  // output records the gap gives
    // True when the gap rows carry the missing-value marker instead of the values of the record
    // after the gap.
    bool marked;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class FlickerGap : public FlickerPreparation, public ::testing::WithParamInterface<GapCase> {};

TEST_P(FlickerGap, RecordsOfTheGapAndTheChangesAfterIt) {
    const GapCase c = GetParam();
    auto recs = numberedRun(2);
    // Record 2 is placed c.steps storage intervals after record 1, with COUNT advanced 5 per
    // interval and FSTA 30. Record 3 follows one interval later.
    const int t = 36001 + c.steps;
    recs.push_back(numbered(2, t, static_cast<float>(5 + 5 * c.steps), 30));
    recs.push_back(numbered(3, t + 1, static_cast<float>(10 + 5 * c.steps), 30));
    writeIntervalParts({recs});
    const auto out = run();
    // The list holds records 0 and 1, the gap rows, then record 3. With two intervals, record 2
    // appears only as the two gap rows with its own values, at 36002 and 36003. With three, the
    // rows at 36002-36004 hold the marker and record 2's values do not appear.
    ASSERT_EQ(out.size(), 3 + c.gapRecords);
    for (size_t k = 0; k < c.gapRecords; ++k) {
        const FlickerRecord& g = out[2 + k];
        EXPECT_EQ(g.time, timeWord(36001 + static_cast<int>(k) + 1)) << "counted from the record before the gap";
        EXPECT_EQ(g.date, dateWord());
        if (c.marked) {
            EXPECT_EQ(std::bit_cast<uint32_t>(g.U[0]), viewer::kMissingValueMarkerBits);
            EXPECT_EQ(std::bit_cast<uint32_t>(g.PF[2]), viewer::kMissingValueMarkerBits);
        } else {
            EXPECT_EQ(g.U[0], 2000.0f) << "the record's own values";
        }
    }
    const FlickerRecord& after = out.back();
    EXPECT_EQ(after.U[1], 3001.0f);
    EXPECT_EQ(after.time, timeWord(t + 1));
    // The marker is a NaN, so a change against it is NaN. With record 2's values before it, the
    // change is 3001 - 2001 = 1000.
    if (c.marked)
        EXPECT_TRUE(std::isnan(after.dU[1])) << "the previous record holds the marker";
    else
        EXPECT_EQ(after.dU[1], 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, FlickerGap,
                         ::testing::Values(GapCase{"ThreeIntervals", 3, 3, true}, GapCase{"TwoIntervals", 2, 2, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FlickerPreparation, ARepeatedCycleIsSkippedWhateverItsState) {
    auto recs = numberedRun(3);
    // Record 1 repeats record 0's COUNT under FSTA 2 and is dropped, so the second output is
    // record 2 with U[0] 2000.
    recs[1].header.count = recs[0].header.count;  // FSTA 2
    writeIntervalParts({recs});
    const auto out = run();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].U[0], 2000.0f);
}

TEST_F(FlickerPreparation, ARecordWithoutLoggerStateCountsOneStepAcrossACounterJump) {
    auto recs = numberedRun(3);
    // A COUNT jump from 10 to 500 under FSTA 2 is taken as one step: no gap rows, three outputs.
    recs[2].header.count = 500;  // FSTA 2: no gap is recognised
    writeIntervalParts({recs});
    EXPECT_EQ(run().size(), 3u);
}

TEST_F(FlickerPreparation, CancelKeepsTheRecordsDoneAndLeavesNoWorkingFile) {
    writeIntervalParts({numberedRun(5)});
    const auto out = run(2);
    EXPECT_EQ(result.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(messages(), std::vector<std::string>{"Cancel formating: The process is stopped"});
    EXPECT_EQ(fileSize(workingFile()), -1);
    EXPECT_EQ(fileSize(workingFile() + ".part"), -1);
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(FlickerPreparation, SingleEventReadsItsEventFileAndWritesNoWorkingFile) {
    std::vector<kd::IntervalRecord> cycles;
    for (int r = 0; r < 4; ++r) {
        // All four cycles share second 36000 and COUNT rises by one per cycle; at 0.2 s resolution
        // each cycle gives its own output.
        auto rec = numbered(r, 36000, static_cast<float>(100 + r));
        cycles.push_back(rec);
    }
    writeBytes(kd::numberedFile(base, 3, kd::kRmsEventExt), bytesOf(cycles));
    input.eventNo = 3;
    input.analysisResolution = 0.2f;
    // The range 0 to 10 reaches past the four cycles the file holds.
    input.rangeStart = 0;
    input.rangeEnd = 10;
    const auto out = run();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[3].U[2], 3002.0f);
    // Record 3's dU[2] is 3002 - 2002, taken against record 2.
    EXPECT_EQ(out[3].dU[2], 1000.0f);
    EXPECT_EQ(fileSize(workingFile()), -1);
}

}  // namespace
}  // namespace prep2test
