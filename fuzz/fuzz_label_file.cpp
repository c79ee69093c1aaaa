// A label file applied to the agent's panels and menu bar.
#include <cstdint>

#include "agent/panels/agent_panels.h"
#include "agent/resources/kdagent_resources.h"
#include "fuzz/fuzz_support.h"
#include "platform/ui/localize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process: the lambda runs on the first input only, so later inputs reuse the
    // same panel.
    static const int panel = [] {
        // Calling folder() first sets the program folder before resources and panels are loaded.
        fuzz::folder();
        agent::registerAgentResources();
        agent::loadRecordingPanels();
        return agent::agentPanels().panelEvRMS.load();
    }();
    ui::registerLabelFile("fuzz.lbl", fuzz::text(data, size));
    ui::LocalizePanel(panel, "fuzz.lbl");
    // Clearing the recorded localize calls after each input keeps them from piling up from run to
    // run.
    ui::clearLocalizeCalls();
    return 0;
}
