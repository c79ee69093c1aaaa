// The whole road of a PC recording over a pseudo-terminal: rvtsim with a
// supply holding one dip, one input change and one signalling voltage, the
// agent's start with its trigger tables, the worker and the writer, the stop;
// then the project as the viewer will find it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "agent/resources/kdagent_resources.h"
#include "e2e_fixture.h"
#include "platform/process/child_program.h"
#include "platform/visa/serial_transport.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace e2etest {
namespace {

constexpr const char* kScenario =
    "base = plain\n"
    "power_on = 2024-03-01 12:00:00\n"
    "dip = 20, 1, 50, 1\n"      // phase 1 at 50 % for 1 s
    "input = 40, 1, 1\n"        // DIST1 bit 0 for 1 s
    "signalling = 60, 2, 3\n";  // 3 V at the signalling frequency for 2 s

int secondOfDay(int32_t timeWord) {
    const kd::TimeFields t = kd::timeFields(timeWord);
    return t.hours * 3600 + t.minutes * 60 + t.seconds;
}

class PtyRecording : public ::testing::Test {
protected:
    kdtest::TempFolder folder;
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};

    void SetUp() override {
        rectest::resetRunState();
        ui::resetModel();
        agent::registerAgentResources();
        ASSERT_EQ(agent::loadRecordingPanels(), 0);
    }
    void TearDown() override {
        if (agent::runState().RVTstatus) {
            agent::runState().notstop = 0;
            agent::stop_measurement(1);
        }
        visa::registerTransport("ASRL5::INSTR", {});
        agent::discardRecordingPanels();
        agent::setGivenTriggerTables(std::nullopt);
        rectest::resetRunState();
    }
};

TEST_F(PtyRecording, ProjectHoldsTheScenarioEvents) {
    folder.write("supply.txt", std::string(kScenario));
    process::ChildProgram rvtsim(RVTSIM_PATH, {"--pty", "--speed", "max", "--scenario", folder.file("supply.txt")});
    const std::string terminal = rvtsim.firstLine();
    ASSERT_FALSE(terminal.empty());
    visa::registerTransport("ASRL5::INSTR", [terminal] {
        visa::ViStatus status = 0;
        return visa::openSerialTransport(terminal, &status);
    });

    kd::MeasurementParameters p = recordingParameters(folder.path() + "/");
    p.interfaceType = 0;
    p.portNumber = 5;
    p.baudRate = 115200;
    p.samplingInputsOn = 1;
    p.samplingInputMask = 1;
    p.rmsEventFileSeconds = 60;
    agent::para = p;
    agent::runState().global_name = "site.hdr";
    const kd::TriggerCondition dip{0, 1, 207.0};  // Utrms1 < 207 V
    agent::setGivenTriggerTables(agent::TriggerTables{{dip}, {dip}});
    const int sheets[] = {agent::agentPanels().panelEvSample, agent::agentPanels().panelEvRMS};
    for (int sheet : sheets)
        ui::InsertListItem(sheet, agent::kConditionList, -1, "Utrms1\033p100l<\033p200l207.000000", 0);

    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1) << (host.calls().empty() ? "" : host.calls().back().text);
    const std::string base = folder.file("site_0");
    ASSERT_TRUE(eventually([&] { return fileSize(base + "_0.kdw") >= 80 * 5 * 320; }, 90));
    agent::runState().notstop = 0;
    agent::stop_measurement(1);
    EXPECT_TRUE(host.calls().empty()) << host.calls()[0].title << ": " << host.calls()[0].text;

    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(base + ".hdr", header, error)) << error;
    EXPECT_EQ(header.runningStatus, 0);
    EXPECT_EQ(header.lastPartIndex, 0);
    EXPECT_EQ(header.lastRmsEventIndex, 0);
    EXPECT_EQ(header.lastWaveformEventIndex, 1);
    EXPECT_EQ(header.conditionTexts.size(), 2u);
    ASSERT_EQ(header.samplingConditions.size(), 1u);
    EXPECT_EQ(header.rmsConditions.size(), 1u);
    EXPECT_FALSE(fileio::FileExists(kd::partSetFiles(base, 1).halfWave));

    // Part set 0: every cycle in ".kdw" and ".kdf", one interval per second.
    const auto halfWaves = readRecords<kd::HalfWaveRecord>(base + "_0.kdw");
    const auto frequencies = readRecords<kd::FrequencyRecord>(base + "_0.kdf");
    const auto intervals = readRecords<kd::IntervalRecord>(base + "_0.kdr");
    EXPECT_EQ(frequencies.size(), halfWaves.size());
    ASSERT_GE(intervals.size(), 75u);
    // A snapshot skips cycles, so the intervals next to it may close early or
    // late; everywhere else they rise by the storage interval.
    int irregular = 0;
    for (size_t i = 2; i < intervals.size(); ++i) {
        const int step = secondOfDay(intervals[i].header.time) - secondOfDay(intervals[i - 1].header.time);
        EXPECT_GE(step, 0) << i;
        EXPECT_LE(step, 3) << i;
        irregular += step != 1 ? 1 : 0;
    }
    EXPECT_LE(irregular, 2 * 2);
    for (const kd::IntervalRecord& r : intervals) {
        EXPECT_EQ(r.header.date, kd::makeDateWord(2024, 3, 1));
        EXPECT_EQ(r.header.fsta, 2);
    }
    const kd::IntervalRecord& calm = intervals[10];
    for (int ph = 0; ph < 3; ++ph) {
        EXPECT_NEAR(calm.values.v[kd::kVoltageRms + ph], 230.0f, 0.5f);
        EXPECT_NEAR(calm.values.v[kd::kCurrentRms + ph], 5.0f, 0.05f);
    }
    EXPECT_NEAR(calm.values.v[kd::kFreq1], 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(calm.values.v[kd::kFreq2], calm.values.v[kd::kFreq1]);

    // The dip: one r.m.s. event file, its cycles as they were, numbered by the condition.
    const auto dipCycles = readRecords<kd::IntervalRecord>(kd::numberedFile(base, 0, kd::kRmsEventExt));
    ASSERT_GE(dipCycles.size(), 1u + 50u);  // the snapshot may skip some of the dip's own cycles
    float lowest = 1e9f;
    for (const kd::IntervalRecord& r : dipCycles) {
        lowest = std::min(lowest, r.values.v[0]);
        EXPECT_FLOAT_EQ(r.values.v[kd::kFreq2], 0.0f);
    }
    EXPECT_NEAR(lowest, 115.0f, 1.0f);
    EXPECT_FALSE(fileio::FileExists(kd::numberedFile(base, 1, kd::kRmsEventExt)));

    // The signalling voltage: its file starts with the cycle before it.
    const auto signalling = readRecords<kd::SignallingRecord>(kd::numberedFile(base, 0, kd::kSignallingEventExt));
    ASSERT_GE(signalling.size(), 1u + 10u + 9u);
    EXPECT_LT(signalling[0].phase[0], 1.0f);
    EXPECT_NEAR(signalling[1].phase[0], 3.0f, 0.05f);
    EXPECT_FALSE(fileio::FileExists(kd::numberedFile(base, 1, kd::kSignallingEventExt)));

    // Two snapshots: the dip's condition, then the input.
    std::vector<int32_t> eventNumbers;
    for (int i = 0; i <= 1; ++i) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(fileio::ReadWholeFile(kd::numberedFile(base, i, kd::kWaveformEventExt), bytes));
        kd::WaveformEventFile snapshot;
        ASSERT_TRUE(kd::decode(bytes, snapshot)) << i;
        EXPECT_EQ(snapshot.header.channelCount, 3);
        EXPECT_EQ(static_cast<long long>(snapshot.samples.size()), kd::waveformSampleCount(snapshot.header));
        EXPECT_GT(snapshot.samples.size(), 3u * 1000u);
        float peak = 0;
        for (float s : snapshot.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 230.0f * std::sqrt(2.0f), 5.0f) << i;
        eventNumbers.push_back(snapshot.header.eventNumber);
    }
    EXPECT_EQ(eventNumbers, (std::vector<int32_t>{0, -1}));
    EXPECT_FALSE(fileio::FileExists(kd::numberedFile(base, 2, kd::kWaveformEventExt)));

    const int monitor = agent::agentPanels().panelHandle;
    const auto rmsLines = rectest::listLabels(monitor, agent::monitor::kRmsEventList);
    ASSERT_EQ(rmsLines.size(), 1u);
    EXPECT_NE(rmsLines[0].find("Utrms1<207.000000 V "), std::string::npos) << rmsLines[0];
    EXPECT_EQ(rectest::listLabels(monitor, agent::monitor::kSignallingList).size(), 1u);
    EXPECT_TRUE(rectest::listLabels(monitor, agent::monitor::kConnectionLog).empty());
}

}  // namespace
}  // namespace e2etest
