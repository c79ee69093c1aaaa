// A panel-state file recalled into the agent's r.m.s. event sheet.
#include <cstdint>

#include "agent/panels/agent_panels.h"
#include "agent/resources/kdagent_resources.h"
#include "fuzz/fuzz_support.h"
#include "platform/ui/panel_state.h"
#include "platform/ui/panels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process: the lambda runs on the first input only, so every input is recalled
    // into the same panel.
    static const int panel = [] {
        // Calling folder() first sets the program folder before resources and panels are loaded.
        fuzz::folder();
        agent::registerAgentResources();
        agent::loadRecordingPanels();
        return agent::agentPanels().panelEvRMS.load();
    }();
    // The recall takes the panel-state file by path, so the input is written to the process's
    // folder first.
    const std::string path = fuzz::writeInput("fuzz.pnl", data, size);
    ui::RecallPanelState(panel, path, 0);
    return 0;
}
