// After a lost analyzer: wait for it, log the loss, start the next recording.
#include "agent/panels/agent_panels.h"
#include "agent/recording/recording_control.h"
#include "agent/recording/recording_state_line.h"
#include "agent/state/run_state.h"
#include "platform/clock/clock.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/lists.h"

namespace agent {
namespace {

constexpr int kRebootWaitSeconds = 30;

bool cancelled() { return runState().restartCancel != 0; }

// Waits on the injectable clock in steps, so the user's Stop ends it soon.
void pause(double seconds) {
    const double end = clk::Timer() + seconds;
    while (!cancelled() && clk::Timer() < end) clk::Delay(0.1);
}

// Reads one byte for at most 30 s: it ends when a byte arrives, when the
// session no longer works, or when the user stops the restart.
void awaitAnalyzer(visa::ViSession session) {
    visa::viFlush(session, visa::VI_READ_BUF);
    visa::viFlush(session, visa::VI_IO_IN_BUF);
    visa::viSetAttribute(session, visa::VI_ATTR_TMO_VALUE, 1000);
    for (int second = 0; second < kRebootWaitSeconds && !cancelled(); ++second) {
        char byte = 0;
        visa::ViUInt32 count = 0;
        const visa::ViStatus status = visa::viRead(session, &byte, 1, &count);
        if (count > 0 || (status < 0 && status != visa::VI_ERROR_TMO)) return;
    }
}

// The lost session is of no further use; the next start opens its own.
void closeLostSession(visa::ViSession session) {
    visa::ViSession rm = visa::VI_NULL;
    if (visa::viGetAttribute(session, visa::VI_ATTR_RM_SESSION, &rm) >= 0) CloseAll(rm, &session, 0);
}

std::string timeStamped(const std::string& text) {
    const clk::DateTime now = clk::GetSystemDateTime();
    const std::string date = fmt::Fmt("%i[w2p0]-%i[w2p0]-%i[w4p0]", now.day, now.month, now.year);
    const std::string time = fmt::Fmt("%i[w2p0]:%i[w2p0]:%i[w2p0]", now.hour, now.minute, now.second);
    return fmt::Fmt("%s %s %s", date, time, text);
}

}  // namespace

void addConnectionLogLine(const std::string& text) {
    ui::InsertListItem(agentPanels().panelHandle, monitor::kConnectionLog, -1, timeStamped(text), 0);
}

void WaitForReboot(visa::ViSession session, int panel, int control) {
    // Stop stays available while the next recording is being started.
    SetMenuAttribute(1);
    showRecordingState(RecordingShown::Recovering);
    awaitAnalyzer(session);
    if (runState().id == session) {
        closeLostSession(session);
        runState().id = visa::VI_NULL;
    }
    ui::Beep();
    ui::InsertListItem(panel, control, -1, timeStamped("RVT320 disconnected"), 0);
    showRecordingState(RecordingShown::Reopening);
    pause(1.0);
    if (!cancelled()) start_measurement(0);
    // A restart that the user's Stop ended, or whose start failed, leaves no
    // recording running; unless the new recording's worker already lost the
    // analyzer again and restarts it itself.
    if (!runState().RVTstatus && runState().restarting <= 1) {
        SetMenuAttribute(0);
        showRecordingState(RecordingShown::Stopped);
    }
}

}  // namespace agent
