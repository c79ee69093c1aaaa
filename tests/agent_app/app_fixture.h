#pragma once
// The agent as a user meets it: started headless in a private folder, on the
// virtual clock, with popups answered from a script. A loop host runs the
// user's actions as the event loop and tells whether the program ended.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/search/instrument_search.h"
#include "agent/state/app_state.h"
#include "agent/state/run_state.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/user_input.h"
#include "platform/visa/transport.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/recording_parameters.h"
#include "sim/scenario.h"
#include "tests/agent_recording/recording_fixture.h"
#include "tests/support/temp_folder.h"

namespace apptest {

// The event loop of runAgent: runs the user's actions, then reports whether
// the program asked to end.
class LoopHost : public ui::ScriptedHost {
public:
    std::function<void()> inLoop;
    bool ended = false;
    void runEventLoop(const std::function<bool()>& done) override {
        if (inLoop) inLoop();
        ended = done();
    }
};

inline std::vector<std::string> labels(int panel, int control) { return rectest::listLabels(panel, control); }

inline bool dimmed(int panel, int control) {
    int d = -1;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_DIMMED, d);
    return d != 0;
}

inline bool visible(int panel, int control) {
    int v = -1;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_VISIBLE, v);
    return v != 0;
}

inline bool menuDimmed(int item) {
    int d = -1;
    ui::GetMenuBarAttribute(agent::agentPanels().menuHandle, item, ui::ATTR_MENU_DIMMED, d);
    return d != 0;
}

inline int intValue(int panel, int control) {
    int v = 0;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

inline std::string textValue(int panel, int control) {
    std::string v;
    ui::GetCtrlVal(panel, control, v);
    return v;
}

inline sim::Scenario scenario(const std::string& model = "RVT320") {
    sim::Scenario s;
    s.model = model;
    return s;
}

// The simulator's recording settings over the interface and project the start
// panel chose, with a countdown of 12 intervals, part sets of 3000 cycles and
// event files of 10 s, so that a test sees them end.
inline void takeShortRecordingSettings() {
    sim::setRecordingSettings(agent::para);
    agent::para.durationIntervals = 12;
    agent::para.fileSetLength = 3000;
    agent::para.rmsEventFileSeconds = 10;
}

class AgentAppTest : public ::testing::Test {
protected:
    kdtest::TempFolder folder;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    std::unique_ptr<clk::ScopedClock> scopedClock = std::make_unique<clk::ScopedClock>(clock);
    LoopHost host;
    ui::ScopedHost scopedHost{host};
    std::vector<std::string> registered;

    void SetUp() override {
        rectest::resetRunState();
        agent::para = kd::MeasurementParameters{};
        agent::viparam().clear();
        agent::setGivenTriggerTables(std::nullopt);
        ui::resetModel();
        fileio::clearRegisteredDrives();
    }
    void TearDown() override {
        agent::RunState& run = agent::runState();
        if (run.RVTstatus || run.restarting) {
            run.notstop = 0;
            agent::stop_measurement(1);
        }
        for (const std::string& name : registered) visa::registerTransport(name, {});
        agent::discardAgentPanels();
        ui::resetModel();
        fileio::clearRegisteredDrives();
        rectest::resetRunState();
    }

    void start() { ASSERT_EQ(agent::startAgent(), 0); }
    std::shared_ptr<sim::Analyzer> analyzerOn(const std::string& resource, sim::Scenario s = scenario(),
                                              sim::Pace pace = sim::Pace::asFastAsRead()) {
        auto analyzer = std::make_shared<sim::Analyzer>(s, pace);
        sim::registerInProcess(resource, analyzer);
        registered.push_back(resource);
        return analyzer;
    }

    int monitor() const { return agent::agentPanels().panelHandle; }
    int startPanel() const { return agent::appPanels().panelStart; }
    int interfacePanel() const { return agent::appPanels().setupIf; }
    int menuBar() const { return agent::agentPanels().menuHandle; }
    void chooseMenu(int item) { ui::userChooseMenuItem(menuBar(), item, monitor()); }

    // The user switches to direct measurement, which searches.
    void search() { ui::userSetValue(startPanel(), agent::start::kDirect, 1); }
    std::vector<ui::PopupCall> popupsTitled(const std::string& title) const {
        std::vector<ui::PopupCall> out;
        for (const ui::PopupCall& c : host.calls())
            if (c.title == title) out.push_back(c);
        return out;
    }
};

}  // namespace apptest
