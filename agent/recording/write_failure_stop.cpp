#include "agent/recording/write_failure_stop.h"

#include "agent/recording/recording_control.h"
#include "agent/state/run_state.h"
#include "platform/threads/ui_thread.h"

namespace agent {

void endAfterWriteFailure() {
    RunState& run = runState();
    // A Stop from the menu meanwhile waits for this stop instead of running
    // beside it.
    ++run.restarting;
    // An analyzer lost in the same cycle restarts nothing either.
    run.notstop = 0;
    stop_measurement(0);
    --run.restarting;
    threads::wakeUiWaiters();
}

}  // namespace agent
