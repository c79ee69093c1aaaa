/*
 * Tests PrepareSignalBuffer on signalling event files, where each cycle becomes one output record
 * stamped with its own time. Gaps between counters are filled with records stamped from the record
 * after the gap, and these are marked when the gap is three cycles. Each test writes file m with
 * writeEvent, then run(m) prepares only that file at resolution 0.2, returns the listed items and
 * keeps result for status checks. Further cases cover the counter's wrap, a stamp past midnight,
 * missing or empty files, and counters that are forged or not numbers.
 */
#include "viewer/prepare/signal_preparation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "prep_fixture.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/signal_record.h"

namespace prep2test {
namespace {

using viewer::SignalRecord;

// Signalling record i of an event, one per cycle; the phases hold i + 0.1 p volts.
kd::SignallingRecord signalling(int i, float count) {
    kd::SignallingRecord r;
    r.header = header(36000 + i, count);
    r.header.fsta = 7;  // not examined
    // 0.1f times 2 is exactly 0.2f, which lets the first test expect Usign[2] as i + 0.2f to the
    // bit.
    for (int p = 0; p < 3; ++p) r.phase[p] = static_cast<float>(i) + 0.1f * static_cast<float>(p);
    return r;
}

struct SignalPreparation : PrepTest {
    ScriptedProgress progress;
    // trailing is passed on to bytesOf with the records; the first test uses 40 and expects the
    // partial record it leaves to be skipped.
    void writeEvent(int m, const std::vector<kd::SignallingRecord>& records, size_t trailing = 0) {
        writeBytes(kd::numberedFile(base, m, kd::kSignallingEventExt), bytesOf(records, trailing));
    }
    // Setting both ends of the range to m prepares file m alone.
    std::vector<SignalRecord> run(int m) {
        input.rangeStart = m;
        input.rangeEnd = m;
        input.analysisResolution = 0.2f;
        result = viewer::PrepareSignalBuffer(input, progress);
        return itemsOf<SignalRecord>(result.recordList);
    }
    viewer::PrepareResult result;
};

TEST_F(SignalPreparation, EveryCycleGivesOneRecordWithItsOwnTimeAndStoredVolts) {
    std::vector<kd::SignallingRecord> recs;
    // Counters 65530 to 65535, then 0 to 3 for i from 6 (65536 to 65539 less 65536): still one
    // cycle apart across the wrap.
    for (int i = 0; i < 10; ++i) recs.push_back(signalling(i, static_cast<float>(65530 + i) - (i >= 6 ? 65536.0f : 0)));
    writeEvent(2, recs, 40);
    const auto out = run(2);
    ASSERT_EQ(out.size(), 10u) << "the counter wraps between 65535 and 0; the partial record is left out";
    for (int i = 0; i < 10; ++i) {
        const SignalRecord& r = out[static_cast<size_t>(i)];
        EXPECT_EQ(r.time, timeWord(36000 + i));
        EXPECT_EQ(r.date, dateWord());
        EXPECT_EQ(r.Usign[0], static_cast<float>(i)) << "the stored magnitude, in volts";
        EXPECT_EQ(r.Usign[2], static_cast<float>(i) + 0.2f);
    }
    EXPECT_TRUE(popups.calls().empty());
    EXPECT_EQ(fileSize(base + "sign.tmp"), -1);
}

struct GapCase {
    const char* name;
    float distance;  // cycles from the first record to the second
    // The output records expected from the second record; marked says whether their Usign words
    // carry the missing-value marker bits.
    size_t records;  // records the second gives
    bool marked;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class SignalGap : public SignalPreparation, public ::testing::WithParamInterface<GapCase> {};

TEST_P(SignalGap, RecordsStampedFromTheRecordAfterTheGap) {
    const GapCase& c = GetParam();
    // The first record is written twice with the same counter, and the third lies distance cycles
    // past it, so the output is 1 + c.records.
    writeEvent(0, {signalling(0, 100), signalling(0, 100), signalling(1, 100 + c.distance)});
    const auto out = run(0);
    ASSERT_EQ(out.size(), 1 + c.records) << "the repeated cycle is skipped";
    for (size_t k = 1; k <= c.records; ++k) {
        EXPECT_EQ(out[k].time, timeWord(36001)) << "its own time plus 0.2 k s cut to seconds";
        if (c.marked)
            EXPECT_EQ(std::bit_cast<uint32_t>(out[k].Usign[1]), viewer::kMissingValueMarkerBits);
        else
            EXPECT_EQ(out[k].Usign[1], 1.1f);
    }
}

// The name generator gives each instance the case's name, such as OneCycle.
INSTANTIATE_TEST_SUITE_P(Cycles, SignalGap,
                         ::testing::Values(GapCase{"OneCycle", 1, 1, false}, GapCase{"TwoCycles", 2, 2, false},
                                           GapCase{"ThreeCycles", 3, 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SignalPreparation, AStampMovesOnAfterFiveCyclesOfAGap) {
    // Counters 0 and 6 make the second record stand for six cycles, so seven records in all.
    writeEvent(0, {signalling(0, 0), signalling(1, 6)});
    const auto out = run(0);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[4].time, timeWord(36001));
    EXPECT_EQ(out[5].time, timeWord(36002)) << "trunc(0.2 x 5) = 1";
}

// A stamp moved past midnight by its gap carries the next day's date.
TEST_F(SignalPreparation, AStampPastMidnightTakesTheNextDate) {
    // The two records are one second apart on the same date, at 86398 and 86399 s, with six cycles
    // between them.
    kd::SignallingRecord before = signalling(0, 0), after = signalling(0, 6);
    before.header.time = timeWord(86398);
    after.header.time = timeWord(86399);
    writeEvent(0, {before, after});
    const auto out = run(0);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[4].time, timeWord(86399));
    EXPECT_EQ(out[4].date, dateWord());
    // out[5] reaches 86400 s, which wraps to 0 on the day after dateWord().
    EXPECT_EQ(out[5].time, timeWord(0));
    EXPECT_EQ(out[5].date, kd::makeDateWord(2024, 3, 6));
}

TEST_F(SignalPreparation, AMissingOrEmptyEventFileGivesAnEmptyList) {
    // No file 4 has been written yet; preparation still yields a list.
    EXPECT_TRUE(run(4).empty());
    EXPECT_TRUE(result.recordList) << "the list exists, empty";
    // An event file of 91 bytes and no whole record gives no rows.
    writeEvent(4, {}, 91);
    EXPECT_TRUE(run(4).empty());
}

// Counters that claim far more cycles than the file's clock spans, with
// dates that alternate or leap, count one cycle a record: rows as many as
// the records, where they would stand for millions.
TEST_F(SignalPreparation, ForgedCountersAndDatesCountOneCycleARecord) {
    struct Forgery {
        const char* name;
        int records;
        float jump;
        std::function<int32_t(int)> date;  // the date word of record i
    };
    // Each forgery pairs a huge counter jump per record with dates that repeat, alternate between
    // 1970 and 2099, or advance a day per record.
    const Forgery forgeries[] = {
        {"a second apart, +60536 each", 50, 60536, [](int) { return dateWord(); }},
        {"dated 1970 and 2099 by turns, +65535 each", 20, 65535,
         [](int i) { return i % 2 == 0 ? kd::makeDateWord(1970, 1, 1) : kd::makeDateWord(2099, 12, 31); }},
        {"a day apart, +65535 each", 20, 65535, [](int i) { return kd::makeDateWord(2024, 3, 1 + i); }},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.name);
        std::vector<kd::SignallingRecord> recs;
        for (int i = 0; i < f.records; ++i) {
            // fmod keeps each counter below 65536, as in a counter that wraps at that value.
            recs.push_back(signalling(i, std::fmod(f.jump * static_cast<float>(i), 65536.0f)));
            recs.back().header.date = f.date(i);
        }
        writeEvent(0, recs);
        EXPECT_EQ(run(0).size(), static_cast<size_t>(f.records));
        // Forged counters still leave the preparation complete, with no popup.
        EXPECT_EQ(result.status, viewer::PrepareStatus::Complete);
    }
    EXPECT_TRUE(popups.calls().empty());
}

TEST_F(SignalPreparation, ACounterWordNoAnalyzerWritesCountsOneCycle) {
    // A counter of 1e30 and a NaN counter each count one cycle, so three records give three rows.
    writeEvent(0, {signalling(0, 0), signalling(1, 1e30f), signalling(2, std::numeric_limits<float>::quiet_NaN())});
    EXPECT_EQ(run(0).size(), 3u);
}

}  // namespace
}  // namespace prep2test
