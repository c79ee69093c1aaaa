// Dip and swell detection over hand-made half-wave files.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"
#include "shared/project_files.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/dips/dip_detection.h"
#include "viewer/dips/dip_swell_file.h"

namespace {

using viewer::DipScanStatus;
using viewer::Triplet;

// A half-wave triplet with phase 1 at u and the other two phases at the 230 V reference, so only
// phase 1 can start an event.
Triplet phase1(float u) { return Triplet{{u, 230.0f, 230.0f}}; }

// n half-waves at the reference; they start no event and end any open one.
std::vector<Triplet> steady(size_t n) { return std::vector<Triplet>(n, phase1(230.0f)); }

void add(std::vector<Triplet>& seq, std::initializer_list<float> phase1Values) {
    for (float u : phase1Values) seq.push_back(phase1(u));
}

// Scans hand-written half-wave parts with CalculateDips and reads back the event files the scan
// writes.
struct DipTest : evaltest::EvalTest {
    viewer::DipScanInput input;
    evaltest::ScriptedProgress progress;

    DipTest() {
        input.window.projectPath = header;
        input.window.storageInterval = 0.2f;  // interval record r is half-wave record r
        input.referenceVoltage = 230.0f;
        // The dip level is 90 % of the reference; the cases below show that dips start under 207 V
        // and end at 1.01 x 207 = 209.07 V, while swells start over 253 V and end under 0.99 x 253
        // = 250.47 V.
        input.dipThreshold = 90.0f;
        input.dipLevel = 207.0f;
    }
    // One part per sequence; the window covers every record written.
    void writeParts(const std::vector<std::vector<Triplet>>& parts) {
        input.window.recordsPerFile.clear();
        int64_t first = 0;
        for (size_t k = 0; k < parts.size(); ++k) {
            evaltest::writeHalfWaves(base, static_cast<int>(k), parts[k], first);
            // Twenty half-waves make one 0.2 s record, and the count rounds up: 205 half-waves
            // give (205 + 19) / 20 = 11 records.
            const auto records = static_cast<int32_t>((parts[k].size() + 19) / 20);
            input.window.recordsPerFile.push_back(records);
            // The next part's records are numbered on from this one, so rangeEnd ends as the total
            // minus one.
            first += records;
        }
        input.window.rangeStart = 0;
        input.window.rangeEnd = static_cast<int32_t>(first) - 1;
    }
    viewer::DipScanResult scan() { return viewer::CalculateDips(input, progress); }
    viewer::DipSwellEvent event(int n, bool isDip) {
        viewer::DipSwellEvent e;
        EXPECT_TRUE(viewer::readDipSwellFile(viewer::DipSwellFileName(base, n, isDip), e)) << n;
        return e;
    }
    // Only phase 1 of the event triplets, without history or trailing triplets.
    std::vector<float> phase1Events(int n, bool isDip) {
        std::vector<float> out;
        for (const auto& t : event(n, isDip).events) out.push_back(t.u[0]);
        return out;
    }
};

// Each case follows 150 healthy half-waves and is followed by healthy ones.
TEST_F(DipTest, StartAndEndRules) {
    struct Case {
        const char* name;
        std::vector<float> values;
        std::vector<std::vector<float>> dips, swells;  // phase-1 values of each kept event
    };
    const Case cases[] = {
        {"three below and one in the band: 40 ms", {205, 205, 205, 208, 210}, {{205, 205, 205, 208}}, {}},
        {"two below: 20 ms, dropped", {205, 205, 210}, {}, {}},
        {"values at the levels start nothing", {207, 253, 207}, {}, {}},
        {"the 1.01 band holds a dip open", {206, 209, 209, 209.1f}, {{206, 209, 209}}, {}},
        {"one half-wave swell dropped", {254}, {}, {}},
        {"two half-wave swell kept", {254, 251}, {}, {{254, 251}}},
        {"just under 0.99 x level ends a swell", {254, 250.4f, 254, 254}, {}, {{254, 254}}},
        {"a dropped dip leaves its number", {205, 205, 230, 230, 205, 205, 205}, {{205, 205, 205}}, {}},
    };
    for (const Case& c : cases) {
        // 150 healthy half-waves fill the history before the case's values; 50 more close any open
        // event.
        auto seq = steady(150);
        for (float u : c.values) seq.push_back(phase1(u));
        const auto tail = steady(50);
        seq.insert(seq.end(), tail.begin(), tail.end());
        writeParts({seq});
        const auto r = scan();
        ASSERT_EQ(r.status, DipScanStatus::Complete) << c.name;
        ASSERT_EQ(r.dips, static_cast<int>(c.dips.size())) << c.name;
        ASSERT_EQ(r.swells, static_cast<int>(c.swells.size())) << c.name;
        for (size_t i = 0; i < c.dips.size(); ++i)
            EXPECT_EQ(phase1Events(static_cast<int>(i), true), c.dips[i]) << c.name;
        for (size_t i = 0; i < c.swells.size(); ++i)
            EXPECT_EQ(phase1Events(static_cast<int>(i), false), c.swells[i]) << c.name;
        // No file lies beyond the counted ones, so a dropped event took no number.
        EXPECT_FALSE(fileio::FileExists(viewer::DipFileName(base, r.dips))) << c.name;
        EXPECT_FALSE(fileio::FileExists(viewer::SwellFileName(base, r.swells))) << c.name;
    }
}

TEST_F(DipTest, FileLayoutOfAKeptDip) {
    auto seq = steady(167);  // the dip starts in record 8 (second 36001), position 7
    add(seq, {205, 205, 205, 208, 210});
    const auto tail = steady(40);
    seq.insert(seq.end(), tail.begin(), tail.end());
    writeParts({seq});
    ASSERT_EQ(scan().dips, 1);
    const auto bytes = evaltest::readBytes(viewer::DipFileName(base, 0));
    // The fixed part of 1236 bytes holds the head, 100 history triplets and one trailing triplet;
    // each of the four event triplets adds 12.
    ASSERT_EQ(bytes.size(), 1236u + 12u * 4u);
    const auto e = event(0, true);
    EXPECT_EQ(e.head.referenceVoltage, 230.0f);
    EXPECT_EQ(e.head.dipThreshold, 90.0f);
    EXPECT_EQ(e.head.date, evaltest::dateOf(0));
    // Half-wave 167 is record 167 / 20 = 8 at position 167 % 20 = 7; at five 0.2 s records a
    // second, record 8 is index 3 of its second, hence 3 x 20 + 7 = 67 below.
    EXPECT_EQ(e.head.time, evaltest::timeOf(36001));
    EXPECT_EQ(e.head.halfWaveNumber, 67);  // the fourth record of its second, position 7
    EXPECT_EQ(e.head.duration, 40.0f);
    ASSERT_EQ(e.history.size(), 100u);
    // The history ends with the event's first half-wave, after the last healthy one.
    EXPECT_EQ(e.history.back(), phase1(205));
    EXPECT_EQ(e.history[98], phase1(230));
    // 210 V is at or above 209.07 V, so this half-wave ended the dip.
    ASSERT_TRUE(e.trailing);
    EXPECT_EQ(*e.trailing, phase1(210));
}

// An event longer than the writer's buffer reaches the disk while it lasts;
// its duration is written into the head at its end.
TEST_F(DipTest, LongDipIsStreamedWhole) {
    auto seq = steady(120);
    for (int i = 0; i < 6000; ++i) seq.push_back(phase1(150.0f + static_cast<float>(i % 7)));
    const auto tail = steady(40);
    seq.insert(seq.end(), tail.begin(), tail.end());
    writeParts({seq});
    ASSERT_EQ(scan().dips, 1);
    EXPECT_EQ(evaltest::readBytes(viewer::DipFileName(base, 0)).size(), 1236u + 12u * 6000u);
    const auto events = phase1Events(0, true);
    ASSERT_EQ(events.size(), 6000u);
    // 5999 = 7 x 857, so the last value is 150 V, showing the end of the stream arrived.
    EXPECT_EQ(events[5999], 150.0f + 5999 % 7);
    EXPECT_EQ(event(0, true).head.duration, 60000.0f);
}

TEST_F(DipTest, HistoryEarlyInTheScanIsPaddedWithTheOldestHalfWave) {
    std::vector<Triplet> seq{phase1(229), phase1(228)};
    add(seq, {200, 200, 200});
    const auto tail = steady(35);
    seq.insert(seq.end(), tail.begin(), tail.end());
    writeParts({seq});
    ASSERT_EQ(scan().dips, 1);
    const auto e = event(0, true);
    EXPECT_EQ(e.head.halfWaveNumber, 2);
    // 97 padded slots plus the real half-wave 0 give 98 entries of 229 V; 228 V and the event's
    // first 200 V fill the last two.
    for (size_t i = 0; i < 98; ++i) ASSERT_EQ(e.history[i], phase1(229)) << i;
    EXPECT_EQ(e.history[98], phase1(228));
    EXPECT_EQ(e.history[99], phase1(200));
}

TEST_F(DipTest, EventsAcrossAPartBoundaryAndAtTheSameTime) {
    // Part 0 holds 197 + 3 = 200 half-waves, ten full records, and part 1 holds 2 + 38 = 40, two
    // full records, so no part is short.
    auto first = steady(197);
    // Half-waves 197 and 198 start a phase-1 dip and a phase-2 swell at once; the swell ends at
    // 199, while the dip runs on into part 1.
    first.push_back(Triplet{{200, 260, 230}});
    first.push_back(Triplet{{200, 260, 230}});
    first.push_back(Triplet{{200, 230, 230}});
    std::vector<Triplet> second{Triplet{{200, 230, 230}}, Triplet{{200, 230, 230}}};
    const auto tail = steady(38);
    second.insert(second.end(), tail.begin(), tail.end());
    writeParts({first, second});
    const auto r = scan();
    ASSERT_EQ(r.dips, 1);
    ASSERT_EQ(r.swells, 1);
    EXPECT_TRUE(r.shortParts.empty());
    // Half-waves 197 to 201 across the boundary give 5 x 10 ms; 197 / 20 is record 9, in the same
    // second as record 8 above.
    EXPECT_EQ(event(0, true).head.duration, 50.0f);
    EXPECT_EQ(event(0, true).head.time, evaltest::timeOf(36001));
    EXPECT_EQ(event(0, false).head.duration, 20.0f);
}

TEST_F(DipTest, FullPeriodValuesPairEachHalfWaveWithTheOneBefore) {
    std::vector<Triplet> seq;
    add(seq, {100, 100, 100, 230});  // the first value pairs with itself
    const auto middle = steady(100);
    seq.insert(seq.end(), middle.begin(), middle.end());
    add(seq, {100, 100});
    const auto tail = steady(34);
    seq.insert(seq.end(), tail.begin(), tail.end());
    writeParts({seq});
    EXPECT_EQ(scan().dips, 1);  // as stored the second dip lasts 20 ms only
    // Each value becomes the quadratic mean of its half-wave and the one before: 100 after 230
    // gives sqrt((100 x 100 + 230 x 230) / 2), about 177.3 V, still a dip.
    input.fullPeriod = 1;
    const auto r = scan();
    ASSERT_EQ(r.dips, 2);
    const float mixed = static_cast<float>(std::sqrt((100.0f * 100.0f + 230.0f * 230.0f) / 2.0f));
    EXPECT_EQ(event(0, true).history.back().u[0], 100.0f);
    // The first dip ends at the first pair of 230 V half-waves; the mix of 100 and 230 is its
    // fourth value.
    EXPECT_EQ(phase1Events(0, true), (std::vector<float>{100, 100, 100, mixed}));
    // The second dip grows from 20 ms to 30 ms: 100 after 230 mixes, then 100 with 100, then 230
    // after 100 mixes again.
    EXPECT_EQ(phase1Events(1, true), (std::vector<float>{mixed, 100, mixed}));
}

TEST_F(DipTest, ADipOpenAtTheEndIsReportedAndNotKept) {
    auto seq = steady(130);
    // Three 254 V half-waves make a swell; seven 200 V half-waves then open a dip that nothing
    // closes before the data ends.
    add(seq, {254, 254, 254});
    add(seq, {200, 200, 200, 200, 200, 200, 200});
    writeParts({seq});
    const auto r = scan();
    // An open last dip only warns: the result stays 0.
    EXPECT_EQ(r.result(), 0);
    EXPECT_TRUE(r.lastDipOpen);
    EXPECT_EQ(r.dips, 0);
    EXPECT_EQ(r.swells, 1);  // ended by the first 200, which opens the dip
    EXPECT_EQ(messages().back(), "Warning: The last dip was not over and was not analysed");
    EXPECT_FALSE(fileio::FileExists(viewer::DipFileName(base, 0)));
}

TEST_F(DipTest, ExistingResultsAreKeptOrDeletedUpToTheFirstGap) {
    // Healthy data starts no event, so every file found later was written here.
    writeParts({steady(200)});
    for (const char* name : {"site_0.dip", "site_1.dip", "site_3.dip", "site_0.swl"})
        tmp.write(name, std::string("old"));
    // Esc (no answer) and the second button leave every file; only the first deletes.
    for (const auto& [answer, status] :
         {std::pair{0, DipScanStatus::Declined}, std::pair{2, DipScanStatus::KeptExisting}}) {
        popups.answer(answer);
        const auto r = scan();
        EXPECT_EQ(r.status, status) << answer;
        EXPECT_EQ(r.result(), answer == 0 ? -1 : 0);
        for (const char* name : {"site_0.dip", "site_1.dip", "site_0.swl"})
            EXPECT_TRUE(fileio::FileExists(tmp.file(name))) << answer << " " << name;
    }
    // The question comes from the last scan; its two buttons are answers 1 and 2.
    const auto question = popups.calls().back();
    EXPECT_EQ(question.title, "Load measured data");
    EXPECT_EQ(question.text, "The files with calculated voltage dips/swells are found");
    EXPECT_EQ(question.buttons,
              (std::vector<std::string>{"New calculation of voltage dips and swells", "Analysis of existing dips"}));
    // Answer 1 deletes results from number 0 upwards and stops at the first missing number:
    // site_2.dip is absent, so site_3.dip survives.
    popups.answer(1);
    EXPECT_EQ(scan().status, DipScanStatus::Complete);
    EXPECT_FALSE(fileio::FileExists(tmp.file("site_0.dip")));
    EXPECT_FALSE(fileio::FileExists(tmp.file("site_1.dip")));
    EXPECT_FALSE(fileio::FileExists(tmp.file("site_0.swl")));
    EXPECT_TRUE(fileio::FileExists(tmp.file("site_3.dip")));
}

TEST_F(DipTest, BadInput) {
    writeParts({steady(200), steady(200)});
    // a later part that ends early contributes what it holds
    evaltest::writeHalfWaves(base, 1, steady(100), 10);
    // Part 1 now holds 100 half-waves, five of its ten records, so 10 + 5 = 15 records are scanned
    // and part 1 is listed as short.
    auto r = scan();
    EXPECT_EQ(r.status, DipScanStatus::Complete);
    EXPECT_EQ(r.shortParts, std::vector<int>{1});
    EXPECT_EQ(r.recordsScanned, 15);

    // The old result file shows that the reference check refuses before any question or deletion.
    tmp.write("site_0.dip", std::string("old"));
    input.referenceVoltage = 0.0f;
    r = scan();
    EXPECT_EQ(r.status, DipScanStatus::InvalidReference);
    EXPECT_EQ(r.result(), -1);
    EXPECT_EQ(messages().back(), "Error: The reference voltage must be greater than 0 V.");
    EXPECT_TRUE(fileio::FileExists(tmp.file("site_0.dip")));
    fileio::DeleteFile(tmp.file("site_0.dip"));

    input.referenceVoltage = 230.0f;
    fileio::DeleteFile(kd::numberedFile(base, 0, kd::kHalfWaveExt));
    EXPECT_EQ(scan().status, DipScanStatus::NoHalfWaves);
}

TEST_F(DipTest, CancelStopsBeforeTheNextPart) {
    auto seq = steady(150);
    // Part 0 has 154 half-waves, eight records, with a 30 ms dip closed inside the part.
    add(seq, {200, 200, 200, 230});
    writeParts({seq, steady(60)});
    // Progress reports 0 % before part 0 and 50 % before part 1, where the scan is cancelled; the
    // dip found in part 0 keeps its file.
    progress = evaltest::ScriptedProgress(2);
    const auto r = scan();
    EXPECT_EQ(r.status, DipScanStatus::Cancelled);
    EXPECT_EQ(r.dips, 1);
    EXPECT_TRUE(fileio::FileExists(viewer::DipFileName(base, 0)));
    EXPECT_EQ(messages().back(), "Cancel formating: The process is stopped");
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 50}));
    EXPECT_EQ(progress.closed, 1);
}

}  // namespace
