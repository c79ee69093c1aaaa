// The project generator: cycles as the simulated analyzer sends them, written
// through the project file writer into the project layout, PC- or logger-style.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "sim/generator/cycle_source.h"
#include "sim/generator/project_generator.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace viewertest {
namespace {

// Reuses the simulated-analyzer fixture, so one scenario drives both the simulated analyzer and a
// CycleSource and their outputs can be set side by side.
struct CycleSourceTest : simtest::SimTest {};

// Fifteen cycles are compared one by one: the analyzer's reply for each 0.2 s window is decoded,
// and the source's next cycle is encoded and checked against it.
TEST_F(CycleSourceTest, CyclesAreThoseTheAnalyzerSendsForTheAgentsOutputList) {
    // The scenario switches on many kinds of disturbance at once, so a difference in any of those
    // fields of a cycle breaks the byte comparison.
    const sim::Scenario sc = simtest::scenarioFrom(
        "harmonics = 3:4, 5:3\ncurrent_harmonics = 3:10\ndip = 1.0, 0.6, 40, 2\nflicker = 0, 10, 1.2\n"
        "signalling = 0.4, 1, 2.5\ninput = 0.6, 1, 5\nanalog3 = 2.5\nunbalance = 2\n");
    start(sc);
    startRecording();
    sim::CycleSource source(sc, sim::CycleClock{{2024, 3, 1, 12, 0, 0}});
    for (int n = 0; n < 15; ++n) {
        // Exactly one reply is expected in each 0.2 s window, meaning one cycle per window; the
        // loop index is streamed so a failure names the cycle.
        const auto got = replies(0.2);
        ASSERT_EQ(got.size(), 1u) << n;
        const kd::InstrumentCycleRecord expected = decodeCycle(got[0]);
        // made refers to a cycle held by the source, so it is compared before next() is called
        // again.
        const kd::InstrumentCycleRecord& made = source.next();
        // Comparing encoded bytes checks every field of the record at once, without needing an
        // equality operator on it.
        EXPECT_EQ(kd::toBytes(made), kd::toBytes(expected)) << "cycle " << n;
    }
}

// Splits a whole interval file into consecutive fixed-size records; the integer division drops any
// tail shorter than one record, and a failed read is reported through EXPECT_TRUE. The decode
// result itself is not checked.
std::vector<kd::IntervalRecord> intervalRecords(const std::string& path) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(fileio::ReadWholeFile(path, bytes));
    std::vector<kd::IntervalRecord> records(bytes.size() / kd::kIntervalRecordSize);
    for (size_t i = 0; i < records.size(); ++i)
        kd::decode({bytes.data() + i * kd::kIntervalRecordSize, kd::kIntervalRecordSize}, records[i]);
    return records;
}

// Starts at -1 so that, if FileExists writes no size, a missing file cannot pass a comparison with
// 0 or any real size.
long long sizeOf(const std::string& path) {
    long long size = -1;
    fileio::FileExists(path, &size);
    return size;
}

// Each test gets its own temporary folder, the built-in "normal" scenario and options that write
// there; run() expects an empty error string from generateProject and returns the project it
// filled.
struct GeneratorTest : ::testing::Test {
    kdtest::TempFolder tmp;
    sim::Scenario scenario = *sim::builtinScenario("normal");
    sim::GeneratorOptions options;
    GeneratorTest() { options.folder = tmp.path(); }
    sim::GeneratedProject run() {
        sim::GeneratedProject project;
        EXPECT_EQ(sim::generateProject(scenario, options, project), "");
        return project;
    }
};

TEST_F(GeneratorTest, APCRecordingHasItsPartSetsAndCountdowns) {
    options.hours = 1;
    options.storageInterval = 2;
    // A part set of 9000 cycles splits this hour's 18000 cycles into exactly two sets, numbered 0
    // and 1, which is why lastPartIndex is 1.
    options.fileSetLength = 9000;
    const sim::GeneratedProject project = run();
    EXPECT_EQ(project.header, tmp.file("gen_0.hdr"));
    // One cycle every 0.2 s: 3600 s / 0.2 s = 18000 cycles.
    EXPECT_EQ(project.cycles, 18000);
    kd::ProjectHeader h;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(project.header, h, error)) << error;
    // Running status 0 and interface type 0 mark a finished PC-style recording; the logger test
    // below expects 1 and 2.
    EXPECT_EQ(h.runningStatus, 0);
    EXPECT_EQ(h.lastPartIndex, 1);
    EXPECT_EQ(h.parameters.interfaceType, 0);
    EXPECT_EQ(h.parameters.storageInterval, 2.0f);
    // In PC style the activity file exists but stays empty; the logger test finds one record in
    // it.
    EXPECT_EQ(sizeOf(tmp.file("gen_0.act")), 0);

    const std::string base = tmp.file("gen_0");
    std::vector<kd::IntervalRecord> records;
    for (int k = 0; k < 2; ++k) {
        // Both part sets are full: 9000 cycles each, at 320 bytes per half-wave record and 84 per
        // frequency record.
        EXPECT_EQ(sizeOf(kd::numberedFile(base, k, kd::kHalfWaveExt)), 9000 * 320);
        EXPECT_EQ(sizeOf(kd::numberedFile(base, k, kd::kFrequencyExt)), 9000 * 84);
        for (const auto& r : intervalRecords(kd::numberedFile(base, k, kd::kIntervalExt))) records.push_back(r);
    }
    // One interval record per storage interval: 3600 s / 2 s = 1800 records across the two part
    // sets.
    ASSERT_EQ(records.size(), 1800u);
    for (size_t i = 1; i < records.size(); ++i) {
        const kd::CycleHeader& a = records[i - 1].header;
        const kd::CycleHeader& b = records[i].header;
        // count is the cycle counter held as a float; each record moves it by 2 s / 0.2 s = 10
        // cycles.
        EXPECT_EQ(b.count - a.count, 10.0f) << i;
        // FLTR falls over the whole recording, FSTR within each flicker interval.
        EXPECT_EQ(a.fltr - b.fltr, 2) << i;
        // Adding 600 before the modulo keeps the difference non-negative where FSTR starts over;
        // for example a = 1, b = 599 gives (1 - 599 + 600) % 600 = 2.
        EXPECT_EQ((a.fstr - b.fstr + 600) % 600, 2) << i;
        EXPECT_EQ(b.fsta, 2);
    }
    // The long-term countdown has not run out by the last record.
    EXPECT_GE(records.back().header.fltr, 1);
    // Record 100 must hold an RMS voltage within 1 V of 230 V for the normal scenario.
    EXPECT_NEAR(records[100].values.v[kd::kVoltageRms], 230.0f, 1.0f);
}

TEST_F(GeneratorTest, ALoggerRecordingCarriesFstaThirtyGapsAndTheLastActivity) {
    // A quarter hour is 900 s, or 4500 cycles of 0.2 s.
    options.hours = 0.25;
    options.storageInterval = 1;
    options.logger = true;
    // Ending the generation as still running must leave running status 1 in the header.
    options.running = true;
    // One gap lasting 60 s, which removes 60 / 0.2 = 300 cycles.
    options.gaps = {{300, 60}};
    const sim::GeneratedProject project = run();
    // 4500 cycles less the 300 of the gap.
    EXPECT_EQ(project.cycles, 4500 - 300);
    kd::ProjectHeader h;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(project.header, h, error)) << error;
    EXPECT_EQ(h.runningStatus, 1);
    EXPECT_EQ(h.parameters.interfaceType, 2);

    // The whole quarter hour fits into the single interval part file numbered 0.
    const auto records = intervalRecords(tmp.file("gen_0_0.kdr"));
    // 900 s less the 60 s gap, at one record per second, gives 840 records.
    ASSERT_EQ(records.size(), 840u);
    int gaps = 0;
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(records[i].header.fsta, 30);
        const float steps = records[i].header.count - records[i - 1].header.count;
        // One record normally moves count by 1 s / 0.2 s = 5 cycles; across the gap it moves by
        // (60 + 1) * 5 = 305.
        if (steps != 5.0f) {
            ++gaps;
            EXPECT_EQ(steps, 305.0f);  // the 60 s of the gap and the record's own second
        }
    }
    // Exactly one jump, for the single gap.
    EXPECT_EQ(gaps, 1);
    // The activity file holds the last interval record.
    std::vector<unsigned char> act = tmp.read("gen_0.act");
    // The activity file holds exactly one interval record, whose FLTR must match the last record
    // of the part file.
    ASSERT_EQ(act.size(), kd::kIntervalRecordSize);
    kd::IntervalRecord last;
    ASSERT_TRUE(kd::decode(act, last));
    EXPECT_EQ(last.header.fsta, 30);
    EXPECT_EQ(last.header.fltr, records.back().header.fltr);
}

TEST_F(GeneratorTest, ImpossibleOptionsAreRefused) {
    // Each case breaks a single option and carries the word streamed with any failure.
    const std::pair<void (*)(sim::GeneratorOptions&), const char*> cases[] = {
        {[](sim::GeneratorOptions& o) { o.hours = 0; }, "hours"},
        {[](sim::GeneratorOptions& o) { o.storageInterval = 0.1f; }, "interval"},
        {[](sim::GeneratorOptions& o) { o.fileSetLength = 0; }, "part set"},
        {[](sim::GeneratorOptions& o) { o.flickerInterval = 0; }, "flicker"},
    };
    for (const auto& [change, name] : cases) {
        // Each case works on its own copy, so one broken option never carries over into the next
        // case.
        sim::GeneratorOptions o = options;
        change(o);
        sim::GeneratedProject project;
        EXPECT_NE(sim::generateProject(scenario, o, project), "") << name;
        // No header may appear, so options are refused before anything is written.
        EXPECT_FALSE(fileio::FileExists(tmp.file("gen_0.hdr"))) << name;
    }
}

TEST_F(GeneratorTest, TheClockRunsTheHoursAskedWhateverTheCyclesDurationAndGaps) {
    // Off 50 Hz a cycle is no 0.2 s: as on an analyzer, the recording holds
    // the cycles that fit into its length, and the long-term countdown ends
    // with it instead of starting over. A gap takes its cycles out of that
    // length and moves neither end.
    options.hours = 0.5;
    // Part sets of 900 cycles split the half hour into several parts, which are gathered below
    // through the header's last part index.
    options.fileSetLength = 900;
    const struct {
        double frequency;
        std::vector<sim::GeneratorGap> gaps;
    } cases[] = {
        {50.0, {}}, {49.9, {}}, {50.1, {}}, {48.5, {}}, {49.8, {{600, 300}}}, {50.0, {{1500, 200}}},
    };
    for (const auto& c : cases) {
        // Every case writes files with the same names, so each gets its own folder.
        kdtest::TempFolder own;
        options.folder = own.path();
        options.gaps = c.gaps;
        scenario.frequency = c.frequency;
        double gapSeconds = 0;
        for (const sim::GeneratorGap& g : c.gaps) gapSeconds += g.duration;
        const std::string name = std::to_string(c.frequency) + " Hz, " + std::to_string(gapSeconds) + " s of gaps";
        const sim::GeneratedProject project = run();
        // A cycle is ten periods, so cycles = (1800 - gap seconds) * f / 10; for example 48.5 Hz
        // without gaps gives 8730 and 49.8 Hz with 300 s of gaps gives 7470, within one cycle.
        EXPECT_NEAR(static_cast<double>(project.cycles), (1800 - gapSeconds) * c.frequency / 10, 1.0) << name;
        const int last = *kd::readHeaderCounter(project.header, kd::HeaderCounter::LastPartIndex);
        std::vector<kd::IntervalRecord> records;
        for (int k = 0; k <= last; ++k)
            for (const auto& r : intervalRecords(own.file("gen_0_" + std::to_string(k) + ".kdr"))) records.push_back(r);
        ASSERT_FALSE(records.empty()) << name;
        for (size_t i = 1; i < records.size(); ++i) {
            // FLTR never rises and FSTR never drops below 1, so neither countdown starts over or
            // runs past zero during the recording.
            EXPECT_LE(records[i].header.fltr, records[i - 1].header.fltr) << name << " record " << i;
            EXPECT_GE(records[i].header.fstr, 1) << name << " record " << i;
        }
        EXPECT_GE(records.back().header.fltr, 1) << name;
        const kd::TimeFields end = kd::timeFields(records.back().header.time);
        // The last record is stamped in minute 29 of the day for every case, so frequency and gaps
        // leave the end of the half hour where it is.
        EXPECT_EQ(end.hours * 60 + end.minutes, 29) << name;
    }
}

TEST_F(GeneratorTest, AFullDiskEndsTheProjectWithItsReasonAndWholeRecords) {
    options.hours = 0.5;
    options.fileSetLength = 900;
    sim::GeneratedProject project;
    std::string failure;
    {
        // The FullAfter guard lives only for the generation call, so the checks below read the
        // files without its limit.
        kdtest::FullAfter full(400000);
        failure = sim::generateProject(scenario, options, project);
    }
    EXPECT_NE(failure.find("could not be written: No space left on device"), std::string::npos) << failure;
    // rfind(..., 0) == 0 is a prefix test: the message must begin with the path of a part file.
    EXPECT_EQ(failure.rfind(tmp.file("gen_0_"), 0), 0u) << failure;
    EXPECT_GT(project.cycles, 0);
    // A complete half hour would be 9000 cycles, so fewer shows the recording ended early.
    EXPECT_LT(project.cycles, 9000);
    // Marked stopped, or the message says it could not be (the limit holds the header too).
    const bool running = kd::readHeaderCounter(project.header, kd::HeaderCounter::RunningStatus) != 0;
    // The header must say running exactly when the message admits it could not be marked stopped.
    EXPECT_EQ(running, failure.find("the header still says running") != std::string::npos) << failure;
    const int last = *kd::readHeaderCounter(project.header, kd::HeaderCounter::LastPartIndex);
    long long halfWaves = 0;
    for (int k = 0; k <= last; ++k) {
        const long long kdr = sizeOf(kd::numberedFile(tmp.file("gen_0"), k, kd::kIntervalExt));
        const long long kdw = sizeOf(kd::numberedFile(tmp.file("gen_0"), k, kd::kHalfWaveExt));
        // Each interval and half-wave file holds only whole records, with no partly written record
        // at its end.
        EXPECT_EQ(kdr % 1196, 0) << k;
        EXPECT_EQ(kdw % 320, 0) << k;
        halfWaves += kdw / 320;
    }
    // The cycles of the second whose write failed are in no file.
    EXPECT_LE(halfWaves, project.cycles);
    // With halfWaves at or below the cycle count, this allows up to four cycles fewer in the
    // files: one second is 5 cycles of 0.2 s.
    EXPECT_GT(halfWaves + 5, project.cycles);
    // No part set beyond the last index in the header was started.
    EXPECT_FALSE(fileio::FileExists(kd::numberedFile(tmp.file("gen_0"), last + 1, kd::kHalfWaveExt)));
}

}  // namespace
}  // namespace viewertest
