// The waveform snapshot against a scripted analyzer: command sequence, file
// layout, counters, failures, and how the writer accounts for the cycles a
// snapshot skips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "agent/panels/agent_panels.h"
#include "agent/recording/collect_values.h"
#include "agent/recording/waveform_snapshot.h"
#include "platform/clock/clock.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "recording_fixture.h"
#include "scripted_analyzer.h"
#include "shared/byte_order.h"
#include "tests/support/small_disk.h"

namespace {

using kdtest::makeCycle;

constexpr int kBusy = agent::monitor::kBusyIndicator;
// The exact status query line the link must record.
const char* const kStatusQuery = "SACT;SBTR?;SATR?;SCTT?;GFRQ?;SMPL?;SCTC?;*OPC?";

struct SnapshotTest : ::testing::Test {
    clk::VirtualClock clock;
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};
    kdtest::Recording rec{1.0f};
    kdtest::ScriptedSession analyzer;
    agent::RunState& run = agent::runState();
    int panel = 0;

    // Builds a one-panel resource holding a hidden busy LED, so the snapshot has an indicator to
    // show and hide. Starting events at 2 makes the first event file index 2, and the window runs
    // from -2 to 3.
    void SetUp() override {
        ui::ResourceFile file;
        ui::PanelResource monitor;
        monitor.id = 1;
        ui::ControlResource busy;
        busy.number = kBusy;
        busy.kind = ui::CtrlKind::Led;
        busy.visible = false;
        monitor.controls.push_back(busy);
        file.panels.push_back(monitor);
        ui::registerResourceFile("writertest.uir", file);
        panel = ui::LoadPanel(0, "writertest.uir", 1);
        ASSERT_GT(panel, 0);
        agent::agentPanels().panelHandle = panel;
        run.id = analyzer.vi();
        run.events = 2;
        rec.para.waveformChannels = 1;
        rec.para.preTrigger = -2;
        rec.para.postTrigger = 3;
    }
    void TearDown() override {
        agent::agentPanels().panelHandle = 0;
        ui::unregisterResourceFiles();
    }

    // The cycle that triggers: SCTC 100 against the analyzer's 102.
    kd::InstrumentCycleRecord trigger() {
        auto c = makeCycle(40);
        c.header.sctc = 100;
        return c;
    }
    // Setting the request flag first matters, because the snapshot clears it only on success.
    void snapshot(int eventNumber = 4) {
        run.waveform = 1;
        agent::takeWaveformSnapshot(rec.folder, rec.name, rec.para, trigger(), eventNumber);
    }
    bool busyVisible() {
        // Starting at -1 makes an unwritten attribute count as visible.
        int v = -1;
        ui::GetCtrlAttribute(panel, kBusy, ui::ATTR_VISIBLE, v);
        return v != 0;
    }
    std::vector<unsigned char> eventFile(int i) { return rec.bytes(rec.file(i, kd::kWaveformEventExt)); }
};

// word reads an int32 at a byte offset. sample reads float number index after the 32-byte header.
int32_t word(const std::vector<unsigned char>& b, size_t off) { return kd::getI32(b.data() + off); }
float sample(const std::vector<unsigned char>& b, size_t index) { return kd::getF32(b.data() + 32 + 4 * index); }

TEST_F(SnapshotTest, FetchesTheWindowAndWritesTheEventFile) {
    snapshot(4);
    EXPECT_EQ(analyzer.lines(),
              (std::vector<std::string>{"CONT OFF", "FRZ ON;*OPC?", kStatusQuery,
                                        "WAVE1? 5,(-8000:2000);WAVE2? 5,(-8000:2000);WAVE3? 5,(-8000:2000)",
                                        "FRZ OFF;*OPC?", "CONT ON"}));
    const auto f = eventFile(2);
    // 32 + 3 channels × 10001 samples (-8000 to 2000) × 4 bytes = 120044 bytes.
    ASSERT_EQ(f.size(), 32u + 3 * 10001 * 4);
    const auto c = trigger();
    EXPECT_EQ(word(f, 0), c.header.date);
    EXPECT_EQ(word(f, 4), c.header.time);
    EXPECT_EQ(word(f, 8), c.header.fltr);
    EXPECT_EQ(word(f, 12), 4) << "event number";
    // One channel setting stores three channels. The next test shows that setting 3 stores six.
    EXPECT_EQ(word(f, 16), 3) << "channels";
    // The stored first and last are the fetched -8000 and 2000, each shifted by 4000.
    EXPECT_EQ(word(f, 20), -4000) << "first - base";
    EXPECT_EQ(word(f, 24), 6000) << "last - base";
    // Matches the script's gfrq of 10000.
    EXPECT_EQ(kd::getF32(f.data() + 28), 10000.0f);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(sample(f, ch * 10001), kdtest::scriptedSample(ch, -8000)) << ch;
        EXPECT_EQ(sample(f, ch * 10001 + 10000), kdtest::scriptedSample(ch, 2000)) << ch;
    }
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 2);
    EXPECT_EQ(run.events, 3);
    EXPECT_EQ(run.waveform, 0);
    EXPECT_EQ(run.notstop, 0);
    EXPECT_FALSE(busyVisible());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(SnapshotTest, BothKindsGiveSixChannelsVoltagesFirst) {
    rec.para.waveformChannels = 3;
    analyzer.script().sbtr = 5000;  // first = -5000, stored as -1000
    snapshot();
    const auto f = eventFile(2);
    const size_t n = 7001;
    // 7001 samples from -5000 to 2000: 32 + 6 × 7001 × 4 = 168056 bytes.
    ASSERT_EQ(f.size(), 32u + 6 * n * 4);
    EXPECT_EQ(word(f, 16), 6);
    EXPECT_EQ(word(f, 20), -1000);
    EXPECT_EQ(word(f, 24), 6000);
    for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(sample(f, ch * n), kdtest::scriptedSample(ch, -5000)) << ch;
}

TEST_F(SnapshotTest, AFailureAfterTheOutputStoppedMeansTheInstrumentIsLost) {
    // Each case breaks one step of the snapshot and expects it to stop at that command, leave no
    // file and leave the counters as they were. Only an explicit '0' answer or a refused FRZ ON
    // beeps once.
    struct Case {
        const char* name;
        void (*arrange)(kdtest::AnalyzerScript&);
        const char* lastLine;
        int beeps;
    } cases[] = {
        {"FRZ ON answered 0", [](kdtest::AnalyzerScript& s) { s.freezeOnAnswer = '0'; }, "FRZ ON;*OPC?", 1},
        {"FRZ ON refused by the link", [](kdtest::AnalyzerScript& s) { s.failingWrite = "FRZ ON"; }, "CONT OFF", 1},
        {"FRZ ON never answered", [](kdtest::AnalyzerScript& s) { s.freezeOnAnswer = 0; }, "FRZ ON;*OPC?", 0},
        {"status reply a word short", [](kdtest::AnalyzerScript& s) { s.statusWords = 5; }, kStatusQuery, 0},
        {"status without a window", [](kdtest::AnalyzerScript& s) { s.smpl = 0; }, kStatusQuery, 0},
        {"sample query refused", [](kdtest::AnalyzerScript& s) { s.failingWrite = "WAVE"; }, kStatusQuery, 0},
        {"sample reply a sample short", [](kdtest::AnalyzerScript& s) { s.sampleShortfall = 1; },
         "WAVE1? 5,(-8000:2000);WAVE2? 5,(-8000:2000);WAVE3? 5,(-8000:2000)", 0},
        {"FRZ OFF answered 0", [](kdtest::AnalyzerScript& s) { s.freezeOffAnswer = '0'; }, "FRZ OFF;*OPC?", 1},
    };
    for (const Case& c : cases) {
        // Restores the default script, so each case differs from it by one setting.
        analyzer.script() = {};
        c.arrange(analyzer.script());
        run.notstop = 0;
        host.clear();
        // Lines accumulate on the same link across cases, so only the lines after this count
        // belong to the case.
        const auto before = analyzer.lines().size();
        snapshot();
        const auto lines = analyzer.lines();
        ASSERT_GT(lines.size(), before) << c.name;
        EXPECT_EQ(lines.back(), c.lastLine) << c.name;
        EXPECT_EQ(run.notstop, 1) << c.name;
        EXPECT_EQ(run.waveform, 1) << c.name << ": the request stays";
        EXPECT_TRUE(busyVisible()) << c.name << ": the stop hides the indicator";
        EXPECT_EQ(host.beeps(), c.beeps) << c.name;
        EXPECT_FALSE(rec.exists(2, kd::kWaveformEventExt)) << c.name;
        EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 0) << c.name;
        EXPECT_EQ(run.events, 2) << c.name;
    }
}

// A failure at CONT ON comes after the file is written: the file and counter stay and the request
// is cleared, but the instrument counts as lost.
TEST_F(SnapshotTest, ALostLinkAtTheResumeKeepsTheFile) {
    analyzer.script().failingWrite = "CONT ON";
    snapshot();
    EXPECT_EQ(run.notstop, 1);
    EXPECT_EQ(eventFile(2).size(), 32u + 3 * 10001 * 4);
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 2);
    EXPECT_EQ(run.waveform, 0);
}

// A 0/0 window skips the WAVE query but still releases the freeze and resumes the output.
TEST_F(SnapshotTest, AnEmptyWindowFetchesNothingAndWritesNoFile) {
    rec.para.preTrigger = 0;
    rec.para.postTrigger = 0;
    snapshot();
    EXPECT_EQ(analyzer.lines(),
              (std::vector<std::string>{"CONT OFF", "FRZ ON;*OPC?", kStatusQuery, "FRZ OFF;*OPC?", "CONT ON"}));
    EXPECT_FALSE(rec.exists(2, kd::kWaveformEventExt));
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 0);
    EXPECT_EQ(run.events, 2) << "the next snapshot takes the unused number";
    EXPECT_EQ(run.waveform, 0);
    EXPECT_EQ(run.notstop, 0);
    EXPECT_FALSE(busyVisible());
}

TEST_F(SnapshotTest, AFailedPauseIsReportedInEveryCycleAndRecordingGoesOn) {
    analyzer.script().failingWrite = "CONT OFF";
    run.waveform = 1;
    rec.feedRange(1, 10);
    const auto calls = host.calls();
    // Ten cycles give ten popups, one for each refused CONT OFF.
    ASSERT_EQ(calls.size(), 10u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.title, "Error");
        EXPECT_EQ(call.text, "Unable to set CONT OFF ");
    }
    EXPECT_EQ(run.waveform, 1);
    EXPECT_EQ(run.notstop, 0);
    // No cycle was skipped, so the intervals close as without a request.
    const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
    ASSERT_EQ(kdr.size(), 2u);
    // With 0.2-second cycles, a 1-second interval closes every five cycles, at counts 5 and 10.
    EXPECT_EQ(kdr[0].header.count, 5.0f);
    EXPECT_EQ(kdr[1].header.count, 10.0f);
}

TEST_F(SnapshotTest, AnEventFileThatCannotBeWrittenEndsTheRecordingAndIsToldOnce) {
    analyzer.script().sctt = 1010;  // near the cycles' own SCTC words
    rec.feedRange(1, 6);
    {
        // The disk fills after 1000 bytes, only inside this scope.
        kdtest::FullAfter full(1000);  // the cycle's records fit, its samples do not
        run.waveform = 1;
        EXPECT_FALSE(rec.feed(makeCycle(7)));
    }
    EXPECT_FALSE(rec.exists(2, kd::kWaveformEventExt)) << "no head without its samples";
    EXPECT_EQ(run.events, 2);
    // The output is resumed even though the file could not be written.
    EXPECT_EQ(analyzer.lines().back(), "CONT ON");
    // After the failure, every later feed is refused.
    EXPECT_FALSE(rec.feed(makeCycle(8)));
    EXPECT_TRUE(host.calls().empty());

    agent::CloseRecordingFiles();
    // The second close must not repeat the popup that the first close shows.
    agent::CloseRecordingFiles();
    // The cycles accepted before the failure, and none after it.
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 7u);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].title, "Error");
    EXPECT_EQ(host.calls()[0].text, "The recording has stopped: " + rec.file(2, kd::kWaveformEventExt) +
                                        " could not be written: No space left on device.");
}

TEST_F(SnapshotTest, SkippedCyclesCloseTheIntervalAndCarryIntoTheNext) {
    analyzer.script().sctt = 1010;  // near the cycles' own SCTC words
    // The cycles' SCTC words come close to the script's SCTT of 1010.
    rec.feedRange(1, 6);
    run.waveform = 1;  // seen in cycle 7, the third of the running interval
    rec.feed(makeCycle(7));
    ASSERT_EQ(run.waveform, 0);
    ASSERT_TRUE(rec.exists(2, kd::kWaveformEventExt));
    // Cycles 8 to 18 are never fed, because they stand for the cycles the snapshot took.
    rec.feedRange(19, 26);  // the snapshot took 12 cycles

    const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
    ASSERT_EQ(kdr.size(), 3u);
    EXPECT_EQ(kdr[1].header.count, 19.0f) << "0.2 x 12 s closes the interval of cycles 5-7";
    EXPECT_FLOAT_EQ(kdr[1].values.v[33],
                    (kdtest::cycleValue(5, 33) + kdtest::cycleValue(6, 33) + kdtest::cycleValue(7, 33)) / 3);
    // The next interval starts at -0.2 s and so holds six cycles, 19-24.
    EXPECT_EQ(kdr[2].header.count, 25.0f);
    double mean = 0;
    for (int n = 19; n <= 24; ++n) mean += kdtest::cycleValue(n, 33) / 6.0;
    EXPECT_NEAR(kdr[2].values.v[33], mean, 1e-4);
    // The half-wave file holds cycles 1-7 and 19-26, which is 15 records, with none for the
    // skipped cycles.
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 15u);
}

TEST_F(SnapshotTest, RequestsInEveryCycleCountEachSkipOnce) {
    // As in the diagnostic mode: a snapshot in every cycle, each skipping 12.
    analyzer.script().sctt = 1010;
    // A large satr, together with the 10-second interval, lets one interval span several
    // snapshots.
    analyzer.script().satr = 100000000;
    rec.interval = 10.0f;
    // Feeds cycles 1, 13, 25, 37, 49, 61 and 73, seven in all, each with a fresh request, so seven
    // snapshots raise events from 2 to 9.
    for (int n = 1; n <= 73; n += 12) {
        run.waveform = 1;
        rec.feed(makeCycle(n));
    }
    agent::CloseRecordingFiles();
    // 0.2 + 4 x 2.4 = 9.8 s after cycle 49; cycle 61 closes the interval.
    const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
    ASSERT_EQ(kdr.size(), 1u);
    EXPECT_EQ(kdr[0].header.count, 61.0f);
    double mean = 0;
    for (int n = 1; n <= 49; n += 12) mean += kdtest::cycleValue(n, 33) / 5.0;
    EXPECT_NEAR(kdr[0].values.v[33], mean, 1e-4);
    EXPECT_EQ(run.events, 2 + 7);
}

// With zero channels the request is dropped without contacting the analyzer, and the intervals
// close as if there had been no request.
TEST_F(SnapshotTest, ARequestWithoutChannelsIsDropped) {
    rec.para.waveformChannels = 0;
    rec.feedRange(1, 2);
    run.waveform = 1;
    rec.feedRange(3, 10);
    EXPECT_EQ(run.waveform, 0);
    EXPECT_TRUE(analyzer.lines().empty()) << "nothing is sent to the analyzer";
    const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
    ASSERT_EQ(kdr.size(), 2u);
    EXPECT_EQ(kdr[1].header.count, 10.0f);
}

}  // namespace
