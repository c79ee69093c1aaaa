/*
 * Gathers the agent's panel and menu-bar builders into one ui::ResourceFile and registers it under
 * kAgentResourceFile. loadRecordingPanels loads four of those panels by id from that file name
 * into the shared agentPanels() handles. It also copies the monitor handle into runState().
 * discardRecordingPanels undoes this and sets every handle back to 0.
 */
#include "agent/resources/kdagent_resources.h"

#include "agent/panels/agent_panels.h"
#include "agent/resources/setup_resources.h"
#include "agent/state/run_state.h"
#include "platform/ui/panels.h"

namespace agent {

ui::ResourceFile kdagentResourceFile() {
    ui::ResourceFile f;
    f.panels = {monitorPanelResource(),        samplingEventsPanelResource(), rmsEventsPanelResource(),
                memoryPanelResource(),         signallingPanelResource(),     dipSettingsPanelResource(),
                eventGeneratorPanelResource(), conditionsPanelResource(),     eventsPanelResource(),
                rangesPanelResource(),         measuringPanelResource(),      savingPanelResource()};
    f.menuBars = {monitorMenuBarResource()};
    return f;
}

void registerAgentResources() { ui::registerResourceFile(kAgentResourceFile, kdagentResourceFile()); }

int loadRecordingPanels() {
    AgentPanels& p = agentPanels();
    struct Load {
        std::atomic<int>* handle;
        int id;
    };
    const Load loads[] = {{&p.panelHandle, kMonitorPanelId},
                          {&p.panelEvSample, kSamplingEventsPanelId},
                          {&p.panelEvRMS, kRmsEventsPanelId},
                          {&p.panelMemory, kMemoryPanelId}};
    for (const Load& l : loads) {
        // Panel 0 is passed as the parent. On a negative status, the panels already loaded are
        // discarded, so either all four handles are set or none of them is.
        const int handle = ui::LoadPanel(0, kAgentResourceFile, l.id);
        if (handle < 0) {
            discardRecordingPanels();
            return handle;
        }
        *l.handle = handle;
    }
    // The menu handle comes from the monitor panel, whose resource names kMonitorMenuBarId.
    p.menuHandle = ui::GetPanelMenuBar(p.panelHandle);
    runState().MonitorPanel = p.panelHandle.load();
    return 0;
}

void discardRecordingPanels() {
    AgentPanels& p = agentPanels();
    for (std::atomic<int>* h : {&p.panelHandle, &p.panelEvSample, &p.panelEvRMS, &p.panelMemory}) {
        // Only positive handles are discarded, but every handle is set to 0. A second call
        // therefore discards nothing more.
        if (*h > 0) ui::DiscardPanel(*h);
        *h = 0;
    }
    p.menuHandle = 0;
    runState().MonitorPanel = 0;
}

}  // namespace agent
