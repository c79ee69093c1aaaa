// The main window: manual and diagnostic snapshots, the close, and the timer
// that shows the countdowns of a running recording.
#include <string>

#include "agent/app/agent_app.h"
#include "agent/app/main_window_callbacks.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/state/run_state.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"

namespace agent {
namespace {

constexpr int kCtrlS = ui::VAL_MENUKEY_MODIFIER | 'S';

// The panel-state files written when the main window closes.
void savePanelStates() {
    const AgentPanels& p = agentPanels();
    SaveRecallPanel(1, appPanels().setupIf, "setupif.pnl");
    SaveRecallPanel(1, p.setupSave, "setupsave.pnl");
    SaveRecallPanel(1, p.setupRanges, "setupranges.pnl");
    SaveRecallPanel(1, p.setupMeas, "setupmeas.pnl");
    SaveRecallPanel(1, p.panelHandle, "panel.pnl");
    SaveRecallPanel(1, p.panelEvents, "event.pnl");
}

}  // namespace

int cbPanel(int, int event, void*, int eventData1, int) {
    RunState& run = runState();
    switch (event) {
    case ui::EVENT_LEFT_CLICK:
        if (para.manualTrigger) {
            run.waveform = 1;
            run.user = 1;
        }
        break;
    case ui::EVENT_KEYPRESS:
        if (eventData1 == kCtrlS) run.diagnos_finish = run.diagnos_finish ? 0 : 1;
        break;
    case ui::EVENT_CLOSE:
        savePanelStates();
        saveDefaultParameters();
        // The recording ends before the program does: files closed, the
        // analyzer back in text format and SCPI. The worker's last pass is
        // awaited first (the wait keeps serving the UI), since a stop that
        // talks to the analyzer while the worker still reads fails its flush
        // and leaves the analyzer streaming. No restart follows a close.
        if (run.RVTstatus || run.restarting) {
            run.notstop = 0;
            stop_measurement(1);
        }
        ui::QuitUserInterface(0);
        break;
    default:
        break;
    }
    return 0;
}

int cbTimer1(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_TIMER_TICK) return 0;
    RunState& run = runState();
    if (!run.RVTstatus || run.state != 2) return 0;
    const int panel = agentPanels().panelHandle;
    display_time(run.global_time, run.global_longtime);
    int timeout = 0;
    ui::GetCtrlVal(panel, monitor::kFlushTimeout, timeout);
    run.global_timeout = timeout;
    if (run.rms_ev) ui::SetCtrlVal(panel, monitor::kRmsDuration, static_cast<double>(run.rms_ev_dur.load()));
    ui::ProcessDrawEvents();
    ui::ProcessSystemEvents();
    return 0;
}

}  // namespace agent
