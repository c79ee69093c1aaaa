// Percentages and verdicts of the EN 50160 protocol on hand-made record lists.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/en50160/en_protocol.h"
#include "viewer/prepare/missing_value.h"

namespace {

using viewer::ENKey;
using viewer::ENProtocol;
using viewer::ENRecord;
using viewer::ENVerdict;

// Builds one record that sits inside every criterion on all three phases: 230 V against the
// default 230 V reference, THD 3, Plt 0.5, unbalance 0.5, 50 Hz throughout, and each harmonic
// order at 0.23 V, a tenth of a percent of the 230 V fundamental in index 0. The tests spoil
// copies of it.
ENRecord healthyRecord() {
    ENRecord r;
    for (int p = 0; p < 3; ++p) {
        r.U[p] = 230.0f;
        r.Uthd[p] = 3.0f;
        r.Plt[p] = 0.5f;
        r.Uharm[p][0] = 230.0f;
        // Index h holds order h + 1, so index 6 below is order 7 and index 2 is order 3.
        for (int h = 1; h < 40; ++h) r.Uharm[p][h] = 0.23f;
        for (float& f : r.freq[p]) f = 50.0f;
    }
    r.unbalance = 0.5f;
    return r;
}

struct ProtocolTest : evaltest::EvalTest {
    std::vector<ENRecord> records;

    // Copies the fixture's records into a fresh input on each call, so a test can edit records and
    // run again; the fixture's header serves as the project path.
    ENProtocol run(float un = 230.0f, int language = 0) {
        viewer::ENProtocolInput in;
        in.records = records;
        in.referenceVoltage = un;
        in.language = language;
        in.projectPath = header;
        return viewer::CalculateENFromBuffer(in);
    }
};

// Returns the first verdict with this key and phase, or nullptr; criteria that are not split by
// phase use phase -1.
const ENVerdict* find(const ENProtocol& p, ENKey key, int phase) {
    for (const auto& v : p.verdicts)
        if (v.key == key && v.phase == phase) return &v;
    return nullptr;
}

// Spoils `outside` of the records for one criterion of phase 1.
struct EdgeCase {
    const char* name;
    ENKey key;
    int phase;
    // Edits one record in place so that this criterion reads outside for that record.
    std::function<void(ENRecord&)> spoil;
};

// 206 V lies below the 207 V lower edge of the slow voltage band. The frequency case moves every
// value of the record, so the share of values outside equals the share of records outside.
const EdgeCase kEdges[] = {
    {"slow voltage", ENKey::SlowVoltage, 0, [](ENRecord& r) { r.U[0] = 206.0f; }},
    {"thd", ENKey::Thd, 0, [](ENRecord& r) { r.Uthd[0] = 8.5f; }},
    {"unbalance", ENKey::Unbalance, -1, [](ENRecord& r) { r.unbalance = 2.5f; }},
    {"flicker", ENKey::Flicker, 0, [](ENRecord& r) { r.Plt[0] = 1.2f; }},
    {"harmonics summary", ENKey::Harmonics, 0, [](ENRecord& r) { r.Uharm[0][4] = 15.0f; }},
    {"frequency 49.5-50.5", ENKey::Frequency, -1,
     [](ENRecord& r) {
         for (auto& row : r.freq)
             for (float& f : row) f = 49.4f;
     }},
};

// 5 of 100 outside give 95 %: a ">= 95" criterion passes, a "> 95" one fails;
// 4 of 100 give 96 % and pass everywhere.
TEST_F(ProtocolTest, PercentageEdgesAt95And96) {
    for (const EdgeCase& c : kEdges) {
        for (int outside : {4, 5}) {
            records.assign(100, healthyRecord());
            // Indices 0, 17, 34, 51 and 68 are distinct and all below 100.
            for (int i = 0; i < outside; ++i) c.spoil(records[static_cast<size_t>(i * 17)]);
            const ENProtocol p = run();
            const ENVerdict* v = find(p, c.key, c.phase);
            ASSERT_NE(v, nullptr) << c.name;
            EXPECT_EQ(v->percent, 100.0f - static_cast<float>(outside)) << c.name;
            // Among these criteria only the 49.5-50.5 Hz frequency row needs more than 95 %.
            const bool strict = c.key == ENKey::Frequency;
            EXPECT_EQ(v->pass, outside == 4 || !strict) << c.name << " with " << outside << " outside";
        }
    }
}

TEST_F(ProtocolTest, HarmonicOrderAt95FailsItsRowWhileTheSummaryPasses) {
    records.assign(100, healthyRecord());
    for (int i = 0; i < 5; ++i) records[static_cast<size_t>(i)].Uharm[1][6] = 20.0f;  // order 7, limit 5 %
    const ENProtocol p = run();
    EXPECT_EQ(p.harmonicPercent[1][6], 95.0f);
    // The failure shows for order 7 only, not for order 6.
    EXPECT_EQ(p.harmonicFailed[6], 1);
    EXPECT_EQ(p.harmonicFailed[5], 0);
    // 95 % is the lowest order percentage on that phase, yet the summary still passes at 95 %.
    EXPECT_EQ(p.harmonicMinPercent[1], 95.0f);
    const ENVerdict* summary = find(p, ENKey::Harmonics, 1);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->pass);
    EXPECT_EQ(summary->led, 12);
    EXPECT_DOUBLE_EQ(summary->barX, 3.0);
    bool rowFails = false;
    for (const auto& line : p.boxLines)
        if (line.rfind(" 7 harm. over 10 min", 0) == 0) rowFails = line.find(" 95.00% fail") != std::string::npos;
    EXPECT_TRUE(rowFails);
}

TEST_F(ProtocolTest, TruncatedPercentages) {
    records.assign(1000, healthyRecord());
    // 59 of 1000 records on phase index 2 sit above the band, which is 5.9 % outside.
    for (int i = 0; i < 59; ++i) records[static_cast<size_t>(i)].U[2] = 260.0f;
    const ENProtocol p = run();
    EXPECT_EQ(find(p, ENKey::SlowVoltage, 2)->percent, 95.0f);  // 5.9 % cut to 5
    // The truncated 95 % meets the slow voltage rule, so the verdict passes.
    EXPECT_TRUE(find(p, ENKey::SlowVoltage, 2)->pass);
}

TEST_F(ProtocolTest, OneFrequencyOutsideTheWideBandFailsIt) {
    records.assign(200, healthyRecord());
    // 60 frequency values per record give 12000 here; exactly one of them leaves the wide band.
    records[50].freq[0][7] = 53.5f;
    const ENProtocol p = run();
    const ENVerdict* wide = find(p, ENKey::FrequencyWide, -1);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->percent, 100.0f);  // 1 of 12000 truncates to 0 % outside
    EXPECT_FALSE(wide->pass);
    EXPECT_EQ(wide->led, 3);
    // The same value is outside the narrow band too, but 100 % still passes that row.
    EXPECT_TRUE(find(p, ENKey::Frequency, -1)->pass);
    records[50].freq[0][7] = 53.0f;  // the band's edge is inside
    // run copies the records again, so the edited value is the one evaluated.
    EXPECT_TRUE(find(run(), ENKey::FrequencyWide, -1)->pass);
}

TEST_F(ProtocolTest, ZeroFrequenciesAndNotANumberCountOutside) {
    records.assign(20, healthyRecord());
    for (auto& row : records[3].freq)
        for (float& f : row) f = 0.0f;  // 60 of 1200: 95 %
    // A NaN voltage makes record 4 count outside on phase index 0: 1 of 20, so 95 %.
    records[4].U[0] = NAN;
    records[5].Plt[1] = NAN;
    const ENProtocol p = run();
    EXPECT_EQ(find(p, ENKey::Frequency, -1)->percent, 95.0f);
    EXPECT_FALSE(find(p, ENKey::FrequencyWide, -1)->pass);
    EXPECT_EQ(find(p, ENKey::SlowVoltage, 0)->percent, 95.0f);
    EXPECT_EQ(find(p, ENKey::Flicker, 1)->percent, 95.0f);
}

TEST_F(ProtocolTest, MissingHarmonicsTakeThePrecedingValue) {
    records.assign(10, healthyRecord());
    records[0].Uharm[0][0] = viewer::MissingValueMarker();  // fundamental: Un
    records[4].Uharm[0][0] = viewer::MissingValueMarker();  // the preceding record's 230
    records[3].Uharm[2][2] = 20.0f;                         // order 3 over its 5 %
    records[4].Uharm[2][2] = viewer::MissingValueMarker();  // takes 20 from record 3
    records[0].Uharm[1][3] = viewer::MissingValueMarker();  // first record: 0.0
    // A 200 V reference differs from the records' 230 V, so the fundamental mean shows which value
    // filled record 0.
    const ENProtocol p = run(200.0f);
    EXPECT_DOUBLE_EQ(p.fundamentalMean[0], (200.0 + 9 * 230.0) / 10.0);
    // Records 3 and 4 both read 20 V on order 3, so 2 of 10 are outside.
    EXPECT_EQ(p.harmonicPercent[2][2], 80.0f);
    // The 0.0 filled into record 0 lies inside the limit.
    EXPECT_EQ(p.harmonicPercent[1][3], 100.0f);
}

TEST_F(ProtocolTest, VerdictsCarryTheirLedsAndBars) {
    records.assign(10, healthyRecord());
    const ENProtocol p = run();
    struct Expect {
        ENKey key;
        int phase;
        int led;
        double x;
    };
    // The order is fixed: slow voltage, THD, harmonics, then frequency, wide frequency, unbalance
    // and flicker. Per-phase rows sit 0.2 apart around a whole-number bar position, and single
    // rows sit at .95.
    const Expect all[] = {{ENKey::SlowVoltage, 0, 16, 0.8},
                          {ENKey::SlowVoltage, 1, 15, 1.0},
                          {ENKey::SlowVoltage, 2, 14, 1.2},
                          {ENKey::Thd, 0, 7, 1.8},
                          {ENKey::Thd, 1, 6, 2.0},
                          {ENKey::Thd, 2, 5, 2.2},
                          {ENKey::Harmonics, 0, 13, 2.8},
                          {ENKey::Harmonics, 1, 12, 3.0},
                          {ENKey::Harmonics, 2, 11, 3.2},
                          {ENKey::Frequency, -1, 17, 3.95},
                          {ENKey::FrequencyWide, -1, 3, 4.95},
                          {ENKey::Unbalance, -1, 4, 5.95},
                          {ENKey::Flicker, 0, 10, 6.8},
                          {ENKey::Flicker, 1, 9, 7.0},
                          {ENKey::Flicker, 2, 8, 7.2}};
    // The count check keeps the indexed loop from reading past the verdicts.
    ASSERT_EQ(p.verdicts.size(), std::size(all));
    for (size_t i = 0; i < std::size(all); ++i) {
        const auto& v = p.verdicts[i];
        EXPECT_EQ(v.key, all[i].key) << i;
        EXPECT_EQ(v.phase, all[i].phase) << i;
        EXPECT_EQ(v.led, all[i].led) << i;
        // Values such as 0.8 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(v.barX, all[i].x, 1e-9) << i;
        EXPECT_TRUE(v.pass) << i;
    }
}

TEST_F(ProtocolTest, NothingToEvaluateWritesNothing) {
    // With no records, the default 230 V reference still yields NoRecords.
    EXPECT_EQ(run().status, viewer::ENProtocolStatus::NoRecords);
    records.assign(3, healthyRecord());
    // Zero, negative and NaN references are all rejected.
    for (float un : {0.0f, -230.0f, NAN}) {
        const ENProtocol p = run(un);
        EXPECT_EQ(p.status, viewer::ENProtocolStatus::InvalidReference);
        EXPECT_TRUE(p.boxLines.empty());
    }
    // site_2_2.tmp is where the report test finds the written report, so its absence shows that no
    // report was written.
    EXPECT_FALSE(fileio::FileExists(tmp.file("site_2_2.tmp")));
    EXPECT_EQ(messages().back(), "Error: The reference voltage must be greater than 0 V.");
}

TEST_F(ProtocolTest, OtherLanguagesAndCriteriaAddNothing) {
    records.assign(3, healthyRecord());
    viewer::ENProtocolInput in;
    in.records = records;
    in.referenceVoltage = 230;
    ENProtocol out;
    // Neither criterion 4 nor language 2 with the THD criterion appends anything to out.
    viewer::ProtocolEN50160(in, 4, out);
    in.language = 2;
    viewer::ProtocolEN50160(in, viewer::ENThd, out);
    EXPECT_TRUE(out.boxLines.empty());
    EXPECT_TRUE(out.verdicts.empty());
}

// 5 of 100 values outside read 95 %: the rows that need more than 95 % fail
// there, and the wide frequency band fails on any value outside.
TEST(ENCriteria, EachRowPassesByItsOwnRule) {
    // outside is the raw count; the wide frequency cases show that it decides the verdict where
    // the percentage alone reads 100.
    const struct {
        viewer::ENKey key;
        float percent;
        long long outside;
        bool pass;
    } cases[] = {
        {viewer::ENKey::SlowVoltage, 95, 5, true},    {viewer::ENKey::Thd, 95, 5, true},
        {viewer::ENKey::HarmonicOrder, 95, 5, false}, {viewer::ENKey::HarmonicOrder, 96, 4, true},
        {viewer::ENKey::Harmonics, 95, 0, true},      {viewer::ENKey::Frequency, 95, 5, false},
        {viewer::ENKey::Frequency, 96, 4, true},      {viewer::ENKey::FrequencyWide, 100, 1, false},
        {viewer::ENKey::FrequencyWide, 100, 0, true}, {viewer::ENKey::Unbalance, 95, 5, true},
        {viewer::ENKey::Flicker, 95, 5, true},        {viewer::ENKey::Flicker, 94, 6, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewer::enPasses(viewer::enCriterion(c.key), c.percent, c.outside), c.pass)
            << static_cast<int>(c.key) << " at " << c.percent;
}

TEST(ENCriteria, LimitsAreWrittenAsTheProtocolWritesThem) {
    // Whole limits print without decimals; with a second argument of 1 they get one decimal after
    // a comma, and a trailing zero is kept.
    EXPECT_EQ(viewer::enLimitText(8), "8");
    EXPECT_EQ(viewer::enLimitText(95), "95");
    EXPECT_EQ(viewer::enLimitText(49.5, 1), "49,5");
    EXPECT_EQ(viewer::enLimitText(48, 1), "48,0");
}

}  // namespace
