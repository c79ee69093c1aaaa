#pragma once
// The main window's line that says what the recording is doing, so a stop or
// a restart that waits on the analyzer for seconds is never a silent window.

namespace agent {

enum class RecordingShown {
    None,        // no recording yet
    Running,     // the analyzer sends its cycles
    Stopping,    // the user's stop talks to the analyzer
    Stopped,     // the user's stop has ended the recording
    Recovering,  // the analyzer is lost: its link is being recovered
    Reopening,   // the restart waits for the analyzer to answer again
};

const char* recordingStateText(RecordingShown shown);
// Shows it in the main window (from any thread).
void showRecordingState(RecordingShown shown);

}  // namespace agent
