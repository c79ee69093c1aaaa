/*
 * PrepareHarmonicBuffer turns interval records into 1028-byte HarmonicRecord rows of voltages,
 * currents, frequency, THD and 40 harmonic orders per phase. It averages over steps of
 * analysisResolution seconds counted from the COUNT, FSTR and clock words. The tests build records
 * with the project fixture and run the preparation with a scripted progress. They check field
 * mapping, steps across parts and counter wraps, gap rows for logger records, and how missing
 * values enter a mean. They also check the 3000-cycle cap on single events, the harm.tmp working
 * file and cancelling.
 */
#include "viewer/prepare/harmonic_preparation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "platform/fileio/fileio.h"
#include "shared/datetime_words.h"
#include "tests/support/project_fixture.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/missing_value.h"

namespace {

using viewer::HarmonicRecord;
using viewertest::intervalRecord;

// Copies the items out of the result's list into a vector the test can keep and index.
std::vector<HarmonicRecord> items(const viewer::PrepareResult& r) {
    const auto s = lst::ListItemsAs<HarmonicRecord>(r.recordList);
    return {s.begin(), s.end()};
}

// Reads the row as 32-bit words and requires the missing-value marker bits in words 2 to 256.
// Words 0 and 1 are skipped, and word 256 ends the 1028-byte row.
bool allMarked(const HarmonicRecord& r) {
    const auto* w = reinterpret_cast<const uint32_t*>(&r);
    for (size_t i = 2; i < 257; ++i)
        if (w[i] != viewer::kMissingValueMarkerBits) return false;
    return true;
}

// Gives the fixture's time word for secondOfDay, so expected times can be compared word for word.
int32_t at(int secondOfDay) { return intervalRecord(secondOfDay, 0).header.time; }

// Consecutive records of a 1-s storage interval at 10:00:00 + i, value v = i.
std::vector<kd::IntervalRecord> steady(int n) { return viewertest::steadyRecords(n, 1.0f, 600); }

struct HarmonicPreparation : viewertest::ProjectTest {
    // The progress is copied back only after the run, so the test sees what this call recorded.
    viewer::PrepareResult run(int cancelAt = 0) {
        viewertest::ScriptedProgress p(cancelAt);
        auto r = viewer::PrepareHarmonicBuffer(input, p);
        progress = p;
        return r;
    }
    viewertest::ScriptedProgress progress;
};

TEST_F(HarmonicPreparation, ResolutionOfTheStorageIntervalCopiesEveryRecordsFields) {
    auto recs = steady(3);
    for (size_t r = 0; r < recs.size(); ++r)
        for (int i = 0; i < 279; ++i) recs[r].values.v[i] = static_cast<float>(1000 * r + i);
    writeIntervalParts({recs});
    const auto out = items(run());
    ASSERT_EQ(out.size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        auto v = [r](int i) { return static_cast<float>(1000 * r + static_cast<size_t>(i)); };
        const auto& h = out[r];
        EXPECT_EQ(h.date, recs[r].header.date);
        EXPECT_EQ(h.time, recs[r].header.time);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(h.U[c], v(c));
            EXPECT_EQ(h.I[c], v(4 + c));
        }
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(h.Uthd[p], v(23 + p));
            EXPECT_EQ(h.Ithd[p], v(26 + p));
            for (int o = 0; o < 40; ++o) {
                EXPECT_EQ(h.Uharm[p][o], v(39 + 40 * p + o));
                EXPECT_EQ(h.Iharm[p][o], v(159 + 40 * p + o));
            }
        }
        EXPECT_EQ(h.f, v(8));
    }
    EXPECT_EQ(progress.title, "Loading and formating the measured data");
    EXPECT_EQ(progress.label, "Percent formated");
    EXPECT_EQ(progress.cancelText, "") << "the harmonics dialog has no cancel button";
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(HarmonicPreparation, TenSecondsAtOneSecondStorageAverageElevenThenTen) {
    // Record 0 adds no elapsed seconds, so the first 10-s step takes eleven records and each later
    // step ten. Records 31 to 34 add only four seconds.
    writeIntervalParts({steady(25), steady(10)});  // the window runs over a part boundary
    // the second part continues the first one's clock and counters
    auto second = viewertest::steadyRecords(35, 1.0f, 600);
    second.erase(second.begin(), second.begin() + 25);
    viewertest::writeIntervalPart(base, 1, second);
    input.analysisResolution = 10.0f;
    const auto out = items(run());
    ASSERT_EQ(out.size(), 3u) << "records 31-34 do not complete a step";
    EXPECT_FLOAT_EQ(out[0].U[0], 5.0f);   // records 0-10
    EXPECT_FLOAT_EQ(out[1].U[0], 15.5f);  // records 11-20
    EXPECT_FLOAT_EQ(out[2].U[0], 25.5f);  // records 21-30
    EXPECT_EQ(out[0].time, at(36010));
    EXPECT_EQ(out[2].time, at(36030));
}

TEST_F(HarmonicPreparation, CounterWrapIsOneStepAndFlickerCountdownWrapAddsTheInterval) {
    // 0.2-s records with FSTA 30 across the COUNT wrap.
    std::vector<kd::IntervalRecord> wrap;
    // COUNT passes from 65535 to 0, and all four records share one second and one FSTR. Each still
    // counts as one 0.2-s step, and none is dropped or gap-filled.
    const float counts[] = {65534, 65535, 0, 1};
    for (int i = 0; i < 4; ++i) wrap.push_back(intervalRecord(36000, counts[i], 30, 100));
    writeIntervalParts({wrap});
    input.storageInterval = input.analysisResolution = 0.2f;
    EXPECT_EQ(items(run()).size(), 4u);

    // FSTR 1, 0, 599, 598 at 1 s: the restart of the countdown is one second.
    std::vector<kd::IntervalRecord> recs;
    const int fstr[] = {1, 0, 599, 598};
    for (int i = 0; i < 4; ++i) {
        recs.push_back(intervalRecord(36000 + i, static_cast<float>(5 * i), 2, fstr[i]));
        recs.back().values.v[0] = static_cast<float>(i);
    }
    writeIntervalParts({recs});
    input.storageInterval = 1.0f;
    input.analysisResolution = 2.0f;
    const auto out = items(run());
    ASSERT_EQ(out.size(), 1u);
    // Records 1 and 2 each add one second, so the 2-s step closes at record 2; record 3 leaves the
    // next step open.
    EXPECT_FLOAT_EQ(out[0].U[0], 1.0f);  // records 0-2
    EXPECT_EQ(out[0].time, at(36002));
}

// A logger record (FSTA 30) a few storage intervals after the one before it.
std::vector<kd::IntervalRecord> gapAfter(int intervals, int32_t fsta = 30) {
    // The late record's COUNT and FSTR move on by exactly the given number of one-second intervals
    // from record 1, and all its values are 77.
    auto recs = steady(2);
    auto late =
        intervalRecord(36001 + intervals, 5.0f + 5.0f * static_cast<float>(intervals), fsta, 599 - (1 + intervals));
    for (float& v : late.values.v) v = 77.0f;
    recs.push_back(late);
    return recs;
}

TEST_F(HarmonicPreparation, GapsOfLoggerRecords) {
    struct Case {
        const char* name;
        int intervals;
        int32_t fsta;
        std::vector<int> stamps;  // seconds after 10:00:00 of the records after the first two
        bool marked;
    } cases[] = {
        {"three intervals: marker records", 3, 30, {2, 3, 4}, true},
        {"two intervals: the record's values twice", 2, 30, {2, 3}, false},
        {"agent record: one step", 3, 2, {4}, false},
    };
    // Three intervals under FSTA 30 give three marker rows at seconds 2-4 in place of the late
    // record. Two intervals give two rows carrying its 77s. Under FSTA 2 the same jump is one
    // step, a single row at its own time 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIntervalParts({gapAfter(c.intervals, c.fsta)});
        const auto out = items(run());
        ASSERT_EQ(out.size(), 2 + c.stamps.size());
        for (size_t i = 0; i < c.stamps.size(); ++i) {
            const auto& r = out[2 + i];
            EXPECT_EQ(r.time, at(36000 + c.stamps[i]));
            EXPECT_EQ(r.date, out[0].date);
            if (c.marked)
                EXPECT_TRUE(allMarked(r));
            else
                EXPECT_EQ(r.U[0], 77.0f);
        }
    }
}

TEST_F(HarmonicPreparation, ACounterWordOutOfItsRangeCountsOneStep) {
    // A COUNT word out of range (NaN or ±1e9) on the late FSTA 30 record gives it one step. That
    // makes three rows, not the two plus three markers a true three-interval gap gives.
    for (float bad : {std::nanf(""), 1e9f, -1e9f}) {
        auto recs = gapAfter(3);
        recs[2].header.count = bad;
        writeIntervalParts({recs});
        EXPECT_EQ(items(run()).size(), 3u) << bad;
    }
}

TEST_F(HarmonicPreparation, RepeatedCounterIsSkippedOnlyForLoggerRecords) {
    for (int32_t fsta : {30, 2}) {
        auto recs = steady(3);
        // Record 2 repeats record 1's COUNT; under FSTA 30 it is dropped, under FSTA 2 it is kept.
        recs[2].header.count = recs[1].header.count;
        recs[2].header.fsta = fsta;
        writeIntervalParts({recs});
        EXPECT_EQ(items(run()).size(), fsta == 30 ? 2u : 3u) << "FSTA " << fsta;
    }
}

TEST_F(HarmonicPreparation, MissingHarmonicEntersAsTheCurrentMeanOtherValuesAsTheyAre) {
    auto recs = steady(5);
    const float marker = viewer::MissingValueMarker();
    const int h = kd::harmonicIndex(kd::kVoltageHarmonics, 2, 5);
    recs[0].values.v[h] = marker;  // first input of the first step
    recs[1].values.v[h] = 10;
    recs[2].values.v[h] = 20;
    recs[3].values.v[h] = 30;
    recs[4].values.v[h] = marker;  // later in the second step
    recs[3].values.v[kd::kVoltageRms] = marker;
    writeIntervalParts({recs});
    // At 2-s resolution step 0 is records 0-2 and step 1 is records 3-4. A missing harmonic is
    // replaced by the mean so far. The missing RMS value in record 3 enters unchanged and makes
    // step 1's U[0] NaN.
    input.analysisResolution = 2.0f;
    const auto out = items(run());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].Uharm[1][4], 10.0f);  // (0 + 10 + 20) / 3
    EXPECT_FLOAT_EQ(out[1].Uharm[1][4], 30.0f);  // the mean is left as it was
    EXPECT_TRUE(std::isnan(out[1].U[0]));
    EXPECT_FALSE(std::isnan(out[0].U[0]));
}

// A step's first value enters its mean as 0 * 0 + x * 1 in double precision:
// a negative zero comes out as +0, every other value (a denormal, the largest
// float, a missing value) with its own bits.
TEST_F(HarmonicPreparation, AStepsFirstValueKeepsTheBitsOfTheMeanFormula) {
    const float values[] = {-0.0f, 1e-45f, 3.4028235e38f, 230.17f, viewer::MissingValueMarker()};
    auto recs = steady(2);
    const int h = kd::harmonicIndex(kd::kVoltageHarmonics, 1, 1);
    // Five consecutive harmonics of record 0 take the five test values. Record 0 is its own step
    // here, so each output harmonic is the first-value formula applied to record 0's value alone.
    for (size_t k = 0; k < std::size(values); ++k) recs[0].values.v[h + static_cast<int>(k)] = values[k];
    recs[0].values.v[kd::kVoltageRms] = -0.0f;
    writeIntervalParts({recs});
    const auto out = items(run());
    ASSERT_EQ(out.size(), 2u);
    auto formula = [](float x) { return static_cast<float>(0.0 * 0.0 + static_cast<double>(x) * 1.0); };
    EXPECT_EQ(std::bit_cast<uint32_t>(out[0].U[0]), 0u);
    for (size_t k = 0; k < std::size(values); ++k) {
        SCOPED_TRACE(k);
        const float shown = out[0].Uharm[0][k];
        if (k == std::size(values) - 1) {
            EXPECT_EQ(std::bit_cast<uint32_t>(shown), 0u) << "a missing first value enters as the empty mean";
            continue;
        }
        EXPECT_EQ(std::bit_cast<uint32_t>(shown), std::bit_cast<uint32_t>(formula(values[k])));
    }
}

TEST_F(HarmonicPreparation, StorageIntervalOfTheFlickerIntervalTakesSecondsFromTheClockWords) {
    // At 600 s storage and a 600-s flicker interval FSTR shows the same value in
    // every record; the date and time words still show ten minutes passing,
    // also across midnight.
    std::vector<kd::IntervalRecord> recs;
    // Records are 600 s apart from 23:40:00, and from the third on the date word is the next
    // day's, so 00:00:00 follows 23:50:00. At 1200-s resolution record 0 adds nothing and records
    // 1 and 2 add 600 s each, closing the first step at record 2. Records 3 and 4 close the
    // second.
    for (int i = 0; i < 5; ++i) {
        auto r = intervalRecord(86400 - 1200 + 600 * i, static_cast<float>(3000 * i), 2, 599);
        if (i >= 2) r.header.date = kd::makeDateWord(2024, 3, 6);
        r.values.v[0] = static_cast<float>(i);
        recs.push_back(r);
    }
    writeIntervalParts({recs});
    input.storageInterval = 600.0f;
    input.analysisResolution = 1200.0f;
    const auto out = items(run());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].U[0], 1.0f);  // records 0-2
    EXPECT_FLOAT_EQ(out[1].U[0], 3.5f);  // records 3-4
}

TEST_F(HarmonicPreparation, SingleEventReadsAtMostThreeThousandCyclesAndWritesNoWorkingFile) {
    std::vector<kd::IntervalRecord> cycles;
    // Five cycles per second, with COUNT rising by one per cycle. That is 3100 in all, more than
    // the 3000 the event preparation reads.
    for (int i = 0; i < 3100; ++i) cycles.push_back(intervalRecord(36000 + i / 5, static_cast<float>(i), 2, 0));
    viewertest::writeBytes(base + "_4.ev", viewertest::bytesOf(cycles));
    input.eventNo = 4;
    input.analysisResolution = 0.2f;
    input.rangeStart = 0;
    input.rangeEnd = 6000;
    const auto r = run();
    EXPECT_EQ(lst::ListNumItems(r.recordList), 3000u);
    EXPECT_FALSE(fileio::FileExists(base + "harm.tmp"));
    // Progress is measured against the window's 6000, so reading 3000 cycles ends below 50
    // percent.
    EXPECT_EQ(progress.percents.back(), 49) << "the percentage refers to the window limits given";
}

// The file takes the list's own bytes in runs while the list cannot move; a
// gap's rows beyond the rows reserved for the window make it move.
TEST_F(HarmonicPreparation, WorkingFileHoldsTheRecordsOfTheList) {
    auto longWithGap = steady(2500);  // more than two runs
    // After 2500 steady rows, a logger record three intervals on adds three marker rows, 2503 in
    // all.
    longWithGap.push_back(intervalRecord(36000 + 2502, 5.0f * 2502, 30, 599 - 2502 % 600));
    const struct Case {
        const char* name;
        std::vector<std::vector<kd::IntervalRecord>> parts;
        size_t rows;
    } cases[] = {
        {"two parts", {steady(4), steady(3)}, 7},
        {"a gap past the rows reserved", {longWithGap}, 2503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIntervalParts(c.parts);
        const auto r = run();
        ASSERT_TRUE(r.workingFileWritten);
        const auto file = viewertest::readBytes(base + "harm.tmp");
        const auto list = lst::ListItemBytes(r.recordList);
        ASSERT_EQ(file.size(), c.rows * 1028u);
        ASSERT_EQ(list.size(), file.size());
        EXPECT_EQ(std::memcmp(file.data(), list.data(), file.size()), 0) << "little-endian host";
        EXPECT_FALSE(fileio::FileExists(base + "harm.tmp.part"));
    }
}

TEST_F(HarmonicPreparation, CancelKeepsTheListButLeavesNoWorkingFile) {
    writeIntervalParts({steady(20)});
    // A cancelled run must also remove this stale working file, not leave it beside the partial
    // list.
    viewertest::writeBytes(base + "harm.tmp", std::vector<uint8_t>(1028, 0));  // an earlier run's
    const auto r = run(6);
    EXPECT_EQ(r.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(lst::ListNumItems(r.recordList), 5u);
    EXPECT_FALSE(fileio::FileExists(base + "harm.tmp"));
    EXPECT_FALSE(fileio::FileExists(base + "harm.tmp.part"));
    EXPECT_FALSE(r.workingFileWritten);
    ASSERT_TRUE(popups.lastCall());
    EXPECT_EQ(popups.lastCall()->title, "Cancel formating");
    EXPECT_EQ(popups.lastCall()->text, "The process is stopped");
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(HarmonicPreparation, DamagedPartsAreReadUpToTheirLastWholeRecord) {
    auto all = steady(12);
    writeIntervalParts(
        {{all.begin(), all.begin() + 4}, {all.begin() + 4, all.begin() + 8}, {all.begin() + 8, all.end()}});
    fileio::DeleteFile(base + "_1.kdr");                                        // lost part
    viewertest::writeIntervalPart(base, 2, {all.begin() + 8, all.end()}, 700);  // cut last record
    // The counts say part 2 holds six records, more than it has, and the window end of 40 runs
    // past all counted records. The run still completes with the records it can read.
    input.recordsPerFile = {4, 4, 6};                                           // counted larger than part 2 is
    input.rangeEnd = 40;                                                        // past the counted records
    const auto r = run();
    EXPECT_EQ(r.status, viewer::PrepareStatus::Complete);
    std::vector<float> values;
    for (const auto& h : items(r)) values.push_back(h.U[0]);
    // Part 2 follows a gap of 5 records that its COUNT shows but FSTA 2 does not mark.
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 8, 9, 10, 11}));
}

}  // namespace
