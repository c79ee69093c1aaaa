// The commands of the main window's menu bar.
#include <string>

#include "agent/app/agent_app.h"
#include "agent/app/main_window_callbacks.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/search/search_callbacks.h"
#include "agent/setup/saved_parameters.h"
#include "agent/state/app_state.h"
#include "agent/state/run_state.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// The setup panels a running recording must not be changed from.
void hideSetupPanels() {
    const AgentPanels& p = agentPanels();
    const AppPanels& a = appPanels();
    for (int panel :
         {a.setupIf.load(), p.setupMeas.load(), p.setupRanges.load(), a.panelScript.load(), p.panelEv.load(),
          p.panelMemory.load(), p.panelConditions.load(), p.setupSave.load(), p.panelEvents.load()})
        if (panel > 0) ui::HidePanel(panel);
}

// A setup dialog opens as a modal popup, as the start panel does: one at a
// time, and no menu command (a start among them) while it is open.
void showSetupPanel(int panel) { ui::InstallPopup(panel); }

bool chooseParameterFile(ui::FileButton button, std::string& path) {
    return ui::FileSelectPopup("", "*.par", "*.par", "Select KD project", button, false, true, true,
                               button == ui::FileButton::Save, path) != ui::VAL_NO_FILE_SELECTED;
}

}  // namespace

void cbLoad(int, int, void*, int) {
    if (setupRefusedWhileRecording()) return;
    std::string path;
    if (!chooseParameterFile(ui::FileButton::Load, path)) return;
    const ParameterFileLoad load = loadParameterFile(path);
    const std::string told = parameterFileLoadText(path, load);
    if (!told.empty()) ui::MessagePopup("Load parameters", told);
    if (load.status == ParameterFileStatus::Ok) SetSavedParameters();
}

void cbSave(int, int, void*, int) {
    std::string path;
    if (!chooseParameterFile(ui::FileButton::Save, path)) return;
    const ParameterFileSave save = saveParameterFile(path);
    if (save.status != ParameterFileStatus::Ok) ui::MessagePopup("Save parameters", parameterFileSaveText(save));
}

void cbQuit(int, int, void*, int) {
    // The recording is stopped and awaited first, so its files are closed and
    // the analyzer is back in text format and SCPI when the program ends.
    if (recordingOrRestartRuns()) {
        runState().notstop = 0;
        stop_measurement(1);
    }
    saveDefaultParameters();
    ui::QuitUserInterface(1);
}

void cbInterface(int, int, void*, int) { showSetupPanel(appPanels().setupIf); }
void cbMeasuring(int, int, void*, int) { showSetupPanel(agentPanels().setupMeas); }
void cbRange(int, int, void*, int) { showSetupPanel(agentPanels().setupRanges); }
void cbScriptEditor(int, int, void*, int) { showSetupPanel(appPanels().panelScript); }

void cbSaving(int, int, void*, int) {
    if (setupRefusedWhileRecording()) return;
    chooseProjectHeader(true);
}

void cbEvents(int, int, void*, int) {
    const AgentPanels& p = agentPanels();
    ui::CallCtrlCallback(p.panelEvSample, sampling::kPreTrigger, ui::EVENT_COMMIT, 0, 0, nullptr);
    showSetupPanel(p.panelEv);
}

void cbStart(int, int, void*, int) {
    if (recordingOrRestartRuns()) return;
    hideSetupPanels();
    saveDefaultParameters();
    const int panel = agentPanels().panelHandle;
    for (int list : {monitor::kConnectionLog, monitor::kSnapshotList, monitor::kRmsEventList, monitor::kSignallingList})
        ui::ClearListCtrl(panel, list);
    // A user's start is never the restart of a lost recording.
    RunState& run = runState();
    run.notstop = 0;
    run.restartCancel = 0;
    start_measurement(0);
}

void cbStop(int, int, void*, int) {
    runState().notstop = 0;
    stop_measurement(1);
}

void cbChangeConfig(int, int, void*, int) {
    const int panel = agentPanels().panelHandle;
    for (int control : {monitor::kSnapshotList, monitor::kRmsEventList, monitor::kSignallingList,
                        monitor::kShortTermRemaining, monitor::kLongTermRemaining})
        ui::SetCtrlAttribute(panel, control, ui::ATTR_VISIBLE, 0);
    ui::InstallPopup(appPanels().panelStart);
}

}  // namespace agent
