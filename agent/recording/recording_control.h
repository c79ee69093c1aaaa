#pragma once
// Start and stop of a recording on the PC or on the stand-alone logger, the
// restart after a lost analyzer, and the menu state that follows them.
#include <optional>
#include <string>
#include <vector>

#include "platform/visa/visa.h"
#include "shared/trigger_condition.h"

namespace agent {

// Condition tables given to the start as plain values (by tests and the demo,
// which have no condition lists to fill); every following start uses them in
// place of the tables the condition lists give. nullopt returns to the lists.
struct TriggerTables {
    std::vector<kd::TriggerCondition> sampling;  // waveform snapshot triggers
    std::vector<kd::TriggerCondition> rms;       // r.m.s. event triggers
};
void setGivenTriggerTables(std::optional<TriggerTables> tables);

// Runs the whole start; the argument is not used (callers pass 0).
void start_measurement(int unused);
// Ends a recording on the PC. wait 1 waits for the worker (the Stop command);
// wait 0 lets it go (closing the main window, and the worker itself). Called
// on the UI thread while a restart runs, it ends the restart's retries first.
void stop_measurement(int wait);
// After a lost analyzer: waits up to 30 s for it, logs the loss in the given
// list and starts the next recording under the next restart number.
void WaitForReboot(visa::ViSession session, int panel, int control);
// Adds "<date> <time> <text>" of the PC's clock to the main window's
// connection log.
void addConnectionLogLine(const std::string& text);
// Dims the file and setup menus and Start while running, Stop while not.
void SetMenuAttribute(int running);
// Closes the session (by its address, which becomes 0) and the resource
// manager; returns status.
visa::ViStatus CloseAll(visa::ViSession resourceManager, visa::ViSession* session, visa::ViStatus status);

}  // namespace agent
