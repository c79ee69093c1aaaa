// The worker's evaluation of one cycle after another: which cycles reach the
// writer, which events they start, and the lines of the main window.
#include <gtest/gtest.h>

#include <cmath>

#include "agent/panels/agent_panels.h"
#include "agent/recording/acquisition_worker.h"
#include "platform/ui/controls.h"
#include "recording_fixture.h"
#include "writer_double.h"

namespace rectest {
namespace {

using agent::CycleOutcome;
namespace monitor = agent::monitor;

class WorkerEventsTest : public RecordingTest {
protected:
    agent::WorkerSetup setup;
    agent::WorkerCycleState w;

    // handedCycles and loseInstrumentOnSnapshot are globals that outlive a test, so both are reset
    // before each one.
    void SetUp() override {
        RecordingTest::SetUp();
        handedCycles().clear();
        loseInstrumentOnSnapshot = false;
        kd::MeasurementParameters& p = setup.parameters;
        p.waveformChannels = 1;
        p.storageInterval = 1.0f;
        p.signallingThreshold = 1.0f;
        p.signallingHoldSeconds = 2;
        p.rmsEventFileSeconds = 10;
    }
    // begin must run after the setup fields are set, because beginWorker reads them once.
    void begin() { w = agent::beginWorker(setup); }
    CycleOutcome feed(kd::InstrumentCycleRecord r) { return agent::handleCycle(w, r); }
    int snapshots() const {
        int n = 0;
        for (const HandedCycle& h : handedCycles()) n += h.snapshot ? 1 : 0;
        return n;
    }
};

// The first cycle sets global_time from fstr (600 − 0/5 = 600) and global_longtime from fltr
// (7200). If the dropped cycle 50 were used, they would read 590 and 7190.
TEST_F(WorkerEventsTest, InvalidCycleIsNeitherWrittenNorShown) {
    begin();
    EXPECT_EQ(feed(cycle(0)), CycleOutcome::Written);
    kd::InstrumentCycleRecord invalid = cycle(50);
    invalid.header.fsta = 1;
    EXPECT_EQ(feed(invalid), CycleOutcome::Dropped);
    EXPECT_EQ(agent::runState().state, 1);
    EXPECT_EQ(agent::runState().global_time, 600);
    EXPECT_EQ(agent::runState().global_longtime, 7200);
    EXPECT_EQ(handedCycles().size(), 1u);
}

// counts are the cycle counts fed in, and handed are the counts expected to reach the writer, in
// order.
struct CountCase {
    const char* name;
    std::vector<int> counts;
    std::vector<float> handed;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class RepeatedCountTest : public WorkerEventsTest, public ::testing::WithParamInterface<CountCase> {};

// A repeated count is not handed on. The first cycle handed goes with mode 0 and every later one
// with mode 1.
TEST_P(RepeatedCountTest, SameCountTwiceIsOneCycle) {
    begin();
    for (int c : GetParam().counts) feed(cycle(c));
    std::vector<float> handed;
    for (const HandedCycle& h : handedCycles()) handed.push_back(h.count);
    EXPECT_EQ(handed, GetParam().handed);
    ASSERT_FALSE(handedCycles().empty());
    EXPECT_EQ(handedCycles()[0].mode, 0);
    for (size_t i = 1; i < handedCycles().size(); ++i) EXPECT_EQ(handedCycles()[i].mode, 1);
}

// 65535 followed by 0 is treated as a new count, but the second 0 is a repeat.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatedCountTest,
                         ::testing::Values(CountCase{"FirstCycleCountedZero", {0, 0, 1, 1, 2}, {0, 1, 2}},
                                           CountCase{"RepeatLater", {5, 6, 6, 6, 7}, {5, 6, 7}},
                                           CountCase{"WrapIsNoRepeat", {65535, 0, 0}, {65535, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Input 1 is held for cycles 0 to 9 and released at cycle 10. This gives one snapshot with event
// number -1 and one list line per held cycle.
TEST_F(WorkerEventsTest, SamplingInputHeldTenCyclesGivesOneSnapshotAndTenLines) {
    setup.parameters.samplingInputsOn = 1;
    setup.parameters.samplingInputMask = 1;
    begin();
    for (int i = 0; i < 10; ++i) {
        kd::InstrumentCycleRecord r = cycle(i);
        r.header.dist1 = 1;
        feed(r);
    }
    feed(cycle(10));
    EXPECT_EQ(snapshots(), 1);
    EXPECT_EQ(handedCycles()[0].snapshotEventNumber, -1);
    const auto shown = lines(monitor::kSnapshotList);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], "01.03.2024 12:00:00          Input 0");
    // Cycle 9 has time second 9/5 = 1, so the last line reads 12:00:01.
    EXPECT_EQ(shown[9], "01.03.2024 12:00:01          Input 0");
}

// A single cycle at 230 V ends the condition, and cycle 6, the next cycle at 190 V, takes the
// second snapshot.
TEST_F(WorkerEventsTest, ConditionThatDropsForOneCycleTriggersAgain) {
    setup.samplingConditions = {{0, 1, 200.0}};  // Utrms1 < 200 V
    begin();
    int count = 0;
    for (float u : {190.f, 190.f, 190.f, 190.f, 190.f, 230.f, 190.f, 190.f, 190.f, 190.f, 190.f}) {
        kd::InstrumentCycleRecord r = cycle(count++);
        r.values.v[0] = u;
        feed(r);
    }
    EXPECT_EQ(snapshots(), 2);
    EXPECT_TRUE(handedCycles()[0].snapshot);
    EXPECT_TRUE(handedCycles()[6].snapshot);
    const auto shown = lines(monitor::kSnapshotList);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "01.03.2024 12:00:00 Utrms1<200.000000 V");
}

// With the signal only in cycles 0 to 2, the event flag is expected on cycles 0 to 11 and off from
// cycle 12 onward. Only one list line is expected.
TEST_F(WorkerEventsTest, SignallingEventHeldNineCyclesAfterTheSignal) {
    begin();
    std::vector<int> active;
    for (int i = 0; i < 20; ++i) {
        kd::InstrumentCycleRecord r = cycle(i);
        if (i < 3) r.signalling.bins[1] = 2.0f;  // phase 1 at 2 V
        feed(r);
        active.push_back(handedCycles().back().signalling);
    }
    std::vector<int> expected(20, 0);
    for (int i = 0; i < 3 + 9; ++i) expected[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(active, expected);
    EXPECT_EQ(lines(monitor::kSignallingList), std::vector<std::string>{"01.03.2024 12:00:00"});
}

// The 10.6 s duration equals 53 cycles of 0.2 s (cycr). While the event lasts, the kFreq2 slot
// handed on reads -2 instead of 50.
TEST_F(WorkerEventsTest, RmsInputReleasedAfterThreeCyclesLasts53Cycles) {
    setup.parameters.rmsInputsOn = 1;
    setup.parameters.rmsInputMask = 2;
    setup.parameters.samplingInputMask = 2;  // names the inputs of both kinds
    begin();
    int active = 0;
    for (int i = 0; i < 70; ++i) {
        kd::InstrumentCycleRecord r = cycle(i);
        if (i < 3) r.header.dist1 = 2;
        feed(r);
        const HandedCycle& h = handedCycles().back();
        active += h.rmsEvent;
        EXPECT_FLOAT_EQ(h.value9, h.rmsEvent ? -2.0f : 50.0f) << "cycle " << i;
    }
    EXPECT_EQ(active, 53);
    double duration = 0;
    ui::GetCtrlVal(monitor(), monitor::kRmsDuration, duration);
    EXPECT_NEAR(duration, 10.6, 1e-4);
    EXPECT_EQ(lines(monitor::kRmsEventList), std::vector<std::string>{"01.03.2024 12:00:00          Input 1 10.60"});
}

// Only the second condition, at index 1, holds at cycle 1. That cycle is handed with 1.0 in the
// kFreq2 slot, and the list selects the new line.
TEST_F(WorkerEventsTest, RmsConditionStartsEventNumberedByItsIndex) {
    setup.rmsConditions = {{4, 0, 100.0}, {0, 0, 253.0}};  // Itrms1 > 100 A, Utrms1 > 253 V
    begin();
    for (int i = 0; i < 3; ++i) {
        kd::InstrumentCycleRecord r = cycle(i);
        if (i >= 1) r.values.v[0] = 260.0f;
        feed(r);
    }
    EXPECT_EQ(handedCycles()[0].rmsEvent, 0);
    EXPECT_FLOAT_EQ(handedCycles()[0].value9, 50.0f);
    EXPECT_EQ(handedCycles()[1].rmsEvent, 1);
    EXPECT_FLOAT_EQ(handedCycles()[1].value9, 1.0f);
    EXPECT_EQ(lines(monitor::kRmsEventList), std::vector<std::string>{"01.03.2024 12:00:00 Utrms1>253.000000 V"});
    int current = -1;
    ui::GetCtrlIndex(monitor(), monitor::kRmsEventList, current);
    EXPECT_EQ(current, 0);
}

// A user request together with a waveform request makes the next cycle take the snapshot, clears
// the user flag, and is listed as "User".
TEST_F(WorkerEventsTest, ManualRequestIsShownAsUser) {
    begin();
    feed(cycle(0));
    agent::runState().user = 1;
    agent::runState().waveform = 1;
    feed(cycle(1));
    EXPECT_TRUE(handedCycles()[1].snapshot);
    EXPECT_EQ(agent::runState().user, 0);
    EXPECT_EQ(lines(monitor::kSnapshotList), std::vector<std::string>{"01.03.2024 12:00:00   User"});
}

struct DiagnosticCase {
    const char* name;
    bool withCondition;
    int snapshots;
};

void PrintTo(const DiagnosticCase& c, std::ostream* os) { *os << c.name; }

class DiagnosticModeTest : public WorkerEventsTest, public ::testing::WithParamInterface<DiagnosticCase> {};

// The condition Utrms1 < 0 V never holds, yet in diagnostic mode its presence alone gives a
// snapshot with each of the 4 cycles.
TEST_P(DiagnosticModeTest, SnapshotEveryCycleOnlyWithAConditionSet) {
    if (GetParam().withCondition) setup.samplingConditions = {{0, 1, 0.0}};  // never holds
    agent::runState().diagnos_finish = 1;
    begin();
    for (int i = 0; i < 4; ++i) feed(cycle(i));
    EXPECT_EQ(snapshots(), GetParam().snapshots);
}

INSTANTIATE_TEST_SUITE_P(Modes, DiagnosticModeTest,
                         ::testing::Values(DiagnosticCase{"WithCondition", true, 4},
                                           DiagnosticCase{"WithoutCondition", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorkerEventsTest, InstrumentLostInSnapshotEndsThePassBeforeItsBookkeeping) {
    setup.samplingConditions = {{0, 0, 100.0}};  // holds at once
    loseInstrumentOnSnapshot = true;
    begin();
    EXPECT_EQ(feed(cycle(0)), CycleOutcome::InstrumentLost);
    EXPECT_EQ(w.mode, 0);
}

// These flags are left over from an earlier recording. beginWorker must clear them, or the first
// cycle would continue an r.m.s. or signalling event.
TEST_F(WorkerEventsTest, NewWorkerContinuesNoEventOfTheLastRecording) {
    agent::runState().rms_ev = 1;
    agent::runState().rms_ev0 = 1;
    agent::runState().rund0 = 1;
    begin();
    feed(cycle(0));
    EXPECT_EQ(handedCycles()[0].rmsEvent, 0);
    EXPECT_EQ(handedCycles()[0].signalling, 0);
    EXPECT_TRUE(lines(monitor::kRmsEventList).empty());
}

}  // namespace
}  // namespace rectest
