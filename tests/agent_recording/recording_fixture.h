#pragma once
// A recording's surroundings for the worker's tests: a private folder, the
// virtual clock, the agent's panels loaded headless, a scripted popup host
// and a run state as a new agent process has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/acquisition_worker.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/state/run_state.h"
#include "platform/clock/clock.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "shared/datetime_words.h"
#include "shared/records.h"
#include "tests/support/fresh_run_state.h"
#include "tests/support/list_labels.h"
#include "tests/support/temp_folder.h"

namespace rectest {

using kdtest::resetRunState;

// A plain 230-V cycle: valid, counted from `count`, one second every five cycles.
inline kd::InstrumentCycleRecord cycle(int count) {
    kd::InstrumentCycleRecord r;
    r.header.date = kd::makeDateWord(2024, 3, 1);
    r.header.time = kd::makeTimeWord(12, 0, count / 5 % 60);
    r.header.count = static_cast<float>(count);
    r.header.cycr = 0.2f;
    r.header.fsta = 2;
    r.header.fltr = 7200 - count / 5;
    r.header.fstr = 600 - count / 5;
    r.header.sctc = count;
    for (int p = 0; p < 3; ++p) r.values.v[kd::kVoltageRms + p] = 230.0f;
    for (int p = 0; p < 3; ++p) r.values.v[kd::kCurrentRms + p] = 5.0f;
    r.values.v[kd::kFreq1] = 50.0f;
    r.values.v[kd::kFreq2] = 50.0f;
    for (float& b : r.signalling.bins) b = 0.02f;
    for (float& h : r.halfWaves.rms) h = 230.0f;
    return r;
}

using kdtest::listLabels;

class RecordingTest : public ::testing::Test {
protected:
    kdtest::TempFolder folder;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};

    void SetUp() override {
        resetRunState();
        agent::para = kd::MeasurementParameters{};
        ui::resetModel();
        agent::registerAgentResources();
        ASSERT_EQ(agent::loadRecordingPanels(), 0);
    }
    void TearDown() override {
        agent::discardRecordingPanels();
        resetRunState();
    }
    int monitor() const { return agent::agentPanels().panelHandle; }
    std::vector<std::string> lines(int control) const { return listLabels(monitor(), control); }
};

}  // namespace rectest
