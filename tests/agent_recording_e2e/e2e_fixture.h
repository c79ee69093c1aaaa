#pragma once
// A PC recording against the in-process simulator on the virtual clock, with
// the agent's panels headless and popups answered by a script.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/state/run_state.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/threads/thread_pool.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/visa/transport.h"
#include "shared/fixed_text.h"
#include "shared/records.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/recording_parameters.h"
#include "sim/scenario.h"
#include "tests/agent_recording/recording_fixture.h"
#include "tests/support/temp_folder.h"

namespace e2etest {

// Records of one project file, decoded; fails when the file is not a whole
// number of records.
template <class R>
std::vector<R> readRecords(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::vector<R> out;
    if (!fileio::ReadWholeFile(path, bytes)) return out;
    const size_t size = kd::encodedSize<R>();
    EXPECT_EQ(bytes.size() % size, 0u) << path;
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        R r;
        kd::decode({bytes.data() + at, size}, r);
        out.push_back(r);
    }
    return out;
}

inline long long fileSize(const std::string& path) {
    long long size = -1;
    return fileio::FileExists(path, &size) ? size : -1;
}

// Waits (in real time, the worker running on its own) until done() or the
// limit; false when the limit passed.
inline bool eventually(const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Short part sets and r.m.s. event files, and waveforms of the voltages
// (no cycles before the trigger, one after), so a test sees files turn over.
inline kd::MeasurementParameters recordingParameters(const std::string& projectFolder) {
    kd::MeasurementParameters p = sim::recordingParameters(projectFolder);
    p.durationIntervals = 12;
    p.rmsEventFileSeconds = 10;
    p.fileSetLength = 3000;
    p.waveformChannels = 1;
    p.preTrigger = -1;
    p.postTrigger = 1;
    return p;
}

class InProcessRecording : public ::testing::Test {
protected:
    kdtest::TempFolder folder;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};
    std::shared_ptr<sim::Analyzer> analyzer;

    void SetUp() override {
        rectest::resetRunState();
        ui::resetModel();
        agent::registerAgentResources();
        ASSERT_EQ(agent::loadRecordingPanels(), 0);
        agent::para = recordingParameters(folder.path() + "/");
        agent::runState().global_name = "grid";
        agent::setGivenTriggerTables(std::nullopt);
    }
    void TearDown() override {
        if (agent::runState().RVTstatus || agent::runState().restarting) stopFromMenu();
        visa::registerTransport("GPIB::7", {});
        agent::discardRecordingPanels();
        agent::setGivenTriggerTables(std::nullopt);
        rectest::resetRunState();
    }
    void useAnalyzer(const std::string& scenarioText = "", sim::Pace pace = sim::Pace::asFastAsRead()) {
        sim::Scenario sc = *sim::builtinScenario("normal");
        ASSERT_EQ(sim::parseScenario("power_on = 2024-03-01 12:00:00\n" + scenarioText, sc), "");
        analyzer = std::make_shared<sim::Analyzer>(sc, pace);
        sim::registerInProcess("GPIB::7", analyzer);
    }
    // The Stop command: no restart, wait for the worker.
    void stopFromMenu() {
        agent::runState().notstop = 0;
        agent::stop_measurement(1);
    }
    std::string base(int restart = 0) const { return folder.file("grid_" + std::to_string(restart)); }
    long long halfWaveRecords(int restart = 0, int part = 0) const {
        const long long size = fileSize(base(restart) + "_" + std::to_string(part) + ".kdw");
        return size < 0 ? 0 : size / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    bool menuDimmed(int item) const {
        int dimmed = -1;
        ui::GetMenuBarAttribute(agent::agentPanels().menuHandle, item, ui::ATTR_MENU_DIMMED, dimmed);
        return dimmed != 0;
    }
    std::vector<std::string> connectionLog() const {
        return rectest::listLabels(agent::agentPanels().panelHandle, agent::monitor::kConnectionLog);
    }
};

}  // namespace e2etest
