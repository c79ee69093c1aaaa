/*
 * Test helpers that read values back from the headless UI model, and a fixture that rebuilds the
 * agent's setup panels around each test. SetUp resets the shared measurement parameters and run
 * status, clears the UI model and callbacks, registers the resources and setup callbacks again,
 * then loads the recording panels and eight setup panels into the shared panel handles. TearDown
 * discards and zeroes those handles and resets the same shared state, so nothing carries into the
 * next test. Tests drive controls through commit, commitResult or addCondition and read the popups
 * the scripted host recorded.
 */
#pragma once
// The agent's setup panels loaded headless, with their callbacks registered,
// a scripted host answering popups, and a fresh `para` and run state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/setup/setup_callbacks.h"
#include "agent/state/run_state.h"
#include "agent/state/setup_guard.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/user_input.h"
#include "tests/support/list_labels.h"
#include "tests/support/temp_folder.h"

namespace setuptest {

inline std::vector<std::string> labels(int panel, int control) { return kdtest::listLabels(panel, control); }

// Collects the numeric value of each list item in index order. Because n starts at 0, an empty
// list gives an empty vector, and so does a count query that writes nothing.
inline std::vector<double> values(int panel, int control) {
    std::vector<double> out;
    int n = 0;
    ui::GetNumListItems(panel, control, n);
    for (int i = 0; i < n; ++i) {
        double v = 0;
        ui::GetValueFromIndex(panel, control, i, v);
        out.push_back(v);
    }
    return out;
}

// These getters start from 0 or an empty string, which is what they return if GetCtrlVal writes
// nothing.
inline int intOf(int panel, int control) {
    int v = 0;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

inline double doubleOf(int panel, int control) {
    double v = 0;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

inline std::string textOf(int panel, int control) {
    std::string v;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

inline int attribute(int panel, int control, int attr) {
    int v = 0;
    ui::GetCtrlAttribute(panel, control, attr, v);
    return v;
}

// Any nonzero value of the attribute counts as visible.
inline bool panelVisible(int panel) {
    int v = 0;
    ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, v);
    return v != 0;
}

class SetupTest : public ::testing::Test {
protected:
    kdtest::TempFolder folder;
    ui::ScriptedHost host;
    // Members are built in declaration order, so host exists before scopedHost takes it and
    // outlives it at destruction.
    ui::ScopedHost scopedHost{host};
    // A reference to the one shared panel set; load writes its handles and TearDown zeroes them.
    agent::AgentPanels& p = agent::agentPanels();

    void SetUp() override {
        // The shared parameters and status are reset before anything is registered or loaded, so
        // each test starts from defaults.
        agent::para = kd::MeasurementParameters{};
        agent::runState().RVTstatus = 0;
        ui::resetModel();
        // Callbacks left by an earlier test are dropped before this test's set is registered.
        ui::unregisterCallbacks();
        agent::registerAgentResources();
        agent::registerSetupCallbacks();
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_EQ(agent::loadRecordingPanels(), 0);
        load(p.panelEvRund, agent::kSignallingPanelId);
        load(p.panelDips, agent::kDipSettingsPanelId);
        load(p.panelEv, agent::kEventGeneratorPanelId);
        load(p.panelEvents, agent::kEventsPanelId);
        load(p.panelConditions, agent::kConditionsPanelId);
        load(p.setupRanges, agent::kRangesPanelId);
        load(p.setupMeas, agent::kMeasuringPanelId);
        load(p.setupSave, agent::kSavingPanelId);
    }
    void TearDown() override {
        agent::discardRecordingPanels();
        // Zeroing the handles keeps a later test from seeing handles of panels that were just
        // discarded.
        for (std::atomic<int>* h : {&p.panelEvRund, &p.panelDips, &p.panelEv, &p.panelEvents, &p.panelConditions,
                                    &p.setupRanges, &p.setupMeas, &p.setupSave})
            *h = 0;
        ui::resetModel();
        ui::unregisterCallbacks();
        agent::runState().RVTstatus = 0;
        agent::para = kd::MeasurementParameters{};
    }

    // An ASSERT inside this helper returns only from load, so SetUp goes on to load the remaining
    // panels. A failed load leaves the handle unchanged.
    static void load(std::atomic<int>& handle, int id) {
        const int h = ui::LoadPanel(0, agent::kAgentResourceFile, id);
        ASSERT_GT(h, 0);
        handle = h;
    }

    // commit passes a null result pointer. commitResult passes an address, so the callback can
    // report a value, and it returns 0 if none is written.
    void commit(int panel, int control) { ui::CallCtrlCallback(panel, control, ui::EVENT_COMMIT, 0, 0, nullptr); }
    int commitResult(int panel, int control) {
        int result = 0;
        ui::CallCtrlCallback(panel, control, ui::EVENT_COMMIT, 0, 0, &result);
        return result;
    }

    // Popup texts shown so far.
    std::vector<std::string> popups() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : host.calls()) out.push_back(c.text);
        return out;
    }

    // Adds a condition through the sheet's own controls and Insert button.
    void addCondition(int panel, bool samplingSheet, int quantity, int direction, double threshold) {
        using namespace agent;
        // Each line chooses the control constant of either the sampling sheet or the rms sheet, on
        // the same panel handle.
        ui::SetCtrlVal(panel, samplingSheet ? sampling::kQuantity : rms::kQuantity, quantity);
        ui::SetCtrlVal(panel, samplingSheet ? sampling::kDirection : rms::kDirection, direction);
        ui::SetCtrlVal(panel, samplingSheet ? sampling::kThreshold : rms::kThreshold, threshold);
        ui::userPressButton(panel, samplingSheet ? sampling::kInsert : rms::kInsert);
    }
};

}  // namespace setuptest
