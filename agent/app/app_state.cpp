/*
 * Keeps one AppState and one AppPanels as function-local statics, created on the first call. It
 * also tells whether a recording or its restart is under way, and refuses setup changes with a
 * popup while one is.
 */
#include "agent/app/app_state.h"

#include "agent/panels/app_panels.h"
#include "agent/recording/run_state.h"
#include "platform/ui/popup.h"

namespace agent {

AppState& appState() {
    static AppState state;
    return state;
}

AppPanels& appPanels() {
    static AppPanels panels;
    return panels;
}

bool recordingOrRestartRuns() {
    const RunState& run = runState();
    return run.RVTstatus != 0 || run.restarting != 0;
}

bool setupRefusedWhileRecording() {
    if (!recordingOrRestartRuns()) return false;
    ui::MessagePopup("Error", "The measurement is running. Stop it before changing the settings.");
    return true;
}

}  // namespace agent
