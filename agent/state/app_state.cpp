/*
 * Holds the single AppState as a function-local static and decides whether setup may change: a
 * change is refused, after a message, while a recording or its restart runs.
 */
#include "agent/state/app_state.h"

#include "agent/state/run_state.h"
#include "platform/ui/popup.h"

namespace agent {

AppState& appState() {
    static AppState state;
    return state;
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
