#pragma once
// State of the program frame, and the question every setup change asks first.
#include <atomic>

namespace agent {

struct AppState {
    // 1 until the first task start: closing the start panel then ends the program.
    std::atomic<int> quit{1};
};

AppState& appState();

// A recording on the PC runs, or its stop and restart after a lost analyzer.
bool recordingOrRestartRuns();

// True (after a message) when a setup change must wait for the end of the
// recording; the settings and the session belong to it while it runs.
bool setupRefusedWhileRecording();

}  // namespace agent
