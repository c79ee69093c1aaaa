/*
 * Maps each RecordingShown value to the sentence of the main window's state line and writes that
 * sentence into the recording-state control; None gives an empty line.
 */
#include "agent/recording/recording_state_line.h"

#include <string>

#include "agent/panels/agent_panels.h"
#include "platform/ui/controls.h"

namespace agent {

const char* recordingStateText(RecordingShown shown) {
    switch (shown) {
    case RecordingShown::None:
        return "";
    case RecordingShown::Running:
        return "Recording.";
    case RecordingShown::Stopping:
        return "Stopping the recording...";
    case RecordingShown::Stopped:
        return "The recording has stopped.";
    case RecordingShown::Recovering:
        return "Analyzer lost: recovering the link...";
    case RecordingShown::Reopening:
        return "Waiting for the analyzer to answer...";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it clears
    // the line.
    return "";
}

void showRecordingState(RecordingShown shown) {
    ui::SetCtrlVal(agentPanels().panelHandle, monitor::kRecordingState, std::string(recordingStateText(shown)));
}

}  // namespace agent
