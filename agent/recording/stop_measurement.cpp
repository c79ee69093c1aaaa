// The stop of a recording on the PC, the menu state and the session close.
#include <string>

#include "agent/panels/agent_panels.h"
#include "agent/recording/acquisition_worker.h"
#include "agent/recording/collect_values.h"
#include "agent/recording/recording_control.h"
#include "agent/recording/recording_state_line.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/fileio/fileio.h"
#include "platform/threads/thread_pool.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/menus.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// Seconds the stop waits for the answer to its return to text format.
constexpr double kTextFormatAnswerSeconds = 10.0;

void releaseTriggerTables() {
    RunState& run = runState();
    run.tr_signals.clear();
    run.tr_signals_eff.clear();
    run.prev.clear();
}

void closeActivityFile() {
    RunState& run = runState();
    // Nothing is written into it on the PC.
    if (run.f_id_act >= 0) fileio::ReleaseFile(run.f_id_act);
    run.f_id_act = -1;
}

// A stop on the UI thread while the worker ends a lost recording and restarts
// it: the restart's retries end, and the stop waits for them. True when no
// recording is left to stop.
bool endRunningRestart() {
    RunState& run = runState();
    threads::waitServingUi([&run] { return run.restarting == 0; });
    if (run.id != visa::VI_NULL) return false;
    SetMenuAttribute(0);
    releaseTriggerTables();
    run.global_counter = 0;
    return true;
}

// A command of the stop that failed: a lost analyzer restarts the recording,
// otherwise the message is shown. Either way the stop ends.
void commandFailed(bool lost, const char* message) {
    RunState& run = runState();
    if (lost)
        WaitForReboot(run.id, agentPanels().panelHandle, monitor::kConnectionLog);
    else
        ui::MessagePopup("Error", message);
}

// The analyzer back to text replies; false ends the stop. On a serial line,
// or a GPIB link that stalls, the write succeeds with nobody listening: then
// only the answer shows that the analyzer is gone, back from power-on (it
// answers in text) or still sending what it had queued.
bool returnToTextFormat() {
    RunState& run = runState();
    static constexpr char kCommand[] = "FRMT ASCII;*OPC?\n";
    visa::ViUInt32 written = 0;
    const visa::ViStatus status = visa::viWrite(run.id, kCommand, sizeof kCommand - 1, &written);
    if (status < 0 || written < sizeof kCommand - 1) {
        ui::Beep();
        run.notstop = 1;
        return false;
    }
    char answer[1] = {0};
    visa::ViUInt32 count = 0;
    if (rvtx::readBinaryReplyWithin(run.id, 1, answer, &count, kTextFormatAnswerSeconds) < 0) return false;
    if (count != 1 || answer[0] != '1') {
        ui::Beep();
        return false;
    }
    return true;
}

}  // namespace

void SetMenuAttribute(int running) {
    const int bar = agentPanels().menuHandle;
    for (int item : {menu::kFileMenu, menu::kSetupMenu, menu::kStart})
        ui::SetMenuBarAttribute(bar, item, ui::ATTR_MENU_DIMMED, running ? 1 : 0);
    ui::SetMenuBarAttribute(bar, menu::kStop, ui::ATTR_MENU_DIMMED, running ? 0 : 1);
}

visa::ViStatus CloseAll(visa::ViSession resourceManager, visa::ViSession* session, visa::ViStatus status) {
    visa::viClose(*session);
    visa::viClose(resourceManager);
    *session = visa::VI_NULL;
    return status;
}

namespace {

void stopRecording(int wait, bool user) {
    RunState& run = runState();
    if (user && askStop()) {
        // Closing the main window only ends the restart; the Stop command
        // also waits for it.
        if (!wait || endRunningRestart()) return;
    }

    // Decided once: only the worker's own stop after a lost analyzer goes on
    // to the next project; the user's stop never does, whatever the worker
    // marks meanwhile.
    const bool lost = !user && run.notstop;
    run.RVTstatus = 0;
    ui::SetCtrlAttribute(agentPanels().panelHandle, monitor::kBusyIndicator, ui::ATTR_VISIBLE, 0);
    if (lost) ++run.global_counter;
    // A lost recording goes on: Stop stays available through its stop, whose
    // waits for the analyzer take seconds on a line nobody answers.
    SetMenuAttribute(lost ? 1 : 0);

    const int worker = run.functionID;
    if (wait) threads::CmtWaitForThreadPoolFunctionCompletion(worker);
    threads::CmtReleaseThreadPoolFunctionID(worker);

    closeActivityFile();
    CloseRecordingFiles();

    if (rvtx::RVTX_writeInstrData(run.id, "CONT OFF\n") < 0) return commandFailed(lost, "Unable to set CONT OFF ");
    if (rvtx::RVTX_flushInstrData(run.id) < 0) return commandFailed(lost, "Unable to flash data ");
    if (rvtx::RVTX_writeInstrData(run.id, "STOP\n") < 0) return commandFailed(lost, "Unable to set STOP ");
    // A write failure during the user's stop marks the analyzer as lost, but
    // only a lost recording restarts.
    if (!returnToTextFormat()) {
        if (lost) WaitForReboot(run.id, agentPanels().panelHandle, monitor::kConnectionLog);
        return;
    }
    if (rvtx::RVTX_changeLanguage(run.id, 0) < 0) return commandFailed(lost, "Unable to change language ");
    if (rvtx::RVTX_close(run.id, 0) < 0)
        ui::MessagePopup("Error", "Unable to close device ");
    else
        run.id = visa::VI_NULL;

    releaseTriggerTables();
    if (lost)
        WaitForReboot(run.id, agentPanels().panelHandle, monitor::kConnectionLog);
    else
        run.global_counter = 0;
}

}  // namespace

void stop_measurement(int wait) {
    // Either stop waits on the analyzer for seconds; the main window says so,
    // and says when the user's is over. The worker's goes on to the restart.
    const bool user = !onWorkerThread();
    showRecordingState(user ? RecordingShown::Stopping : RecordingShown::Recovering);
    stopRecording(wait, user);
    if (user) showRecordingState(RecordingShown::Stopped);
}

}  // namespace agent
