// Start-up of the agent: panels, the tab control, the last settings, the run
// state and the main window with the start panel on top.
#include <atomic>
#include <vector>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/first_run_parameters.h"
#include "agent/resources/app_resources.h"
#include "agent/setup/saved_parameters.h"
#include "agent/state/app_state.h"
#include "agent/state/run_state.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/threads/thread_pool.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panel_state.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "shared/project_files.h"

namespace agent {
namespace {

// Removed from the current folder at each start, so a run never begins with the previous run's
// file present.
constexpr const char* kTraceFile = "buffer.tst";
// Handed to ui::SetSleepPolicy once the windows are up.
constexpr int kGenerousSleepPolicy = 3;

// One panel to load: the atomic handle field in AgentPanels or AppPanels that receives it, and its
// resource id.
struct Load {
    std::atomic<int>* handle;
    int id;
};

// In the order the program has always loaded them.
std::vector<Load> panelLoads() {
    AgentPanels& p = agentPanels();
    AppPanels& a = appPanels();
    // These are eleven panels; the four tab sheets come from loadSheets instead.
    // discardAgentPanels walks this same list, so both functions stay in step.
    return {{&a.panelStart, kStartPanelId},      {&p.panelMemory, kMemoryPanelId},
            {&p.panelHandle, kMonitorPanelId},   {&a.panelScript, kScriptPanelId},
            {&p.setupMeas, kMeasuringPanelId},   {&a.setupIf, kInterfacePanelId},
            {&p.setupSave, kSavingPanelId},      {&p.setupRanges, kRangesPanelId},
            {&p.panelEvents, kEventsPanelId},    {&p.panelConditions, kConditionsPanelId},
            {&p.panelEv, kEventGeneratorPanelId}};
}

// Turns the canvas of the event generator into a tab control and loads the four sheets into it. It
// needs panelEv, which is loaded last in panelLoads, so it runs after that loop.
int loadSheets() {
    AgentPanels& p = agentPanels();
    const int tab = ui::EasyTab_ConvertFromCanvas(p.panelEv, eventGenerator::kTabCanvas);
    if (tab < 0) return tab;
    appPanels().tabCtrl = tab;
    std::vector<int> handles;
    const int status = ui::EasyTab_LoadPanels(
        p.panelEv, tab, 1, kAgentResourceFile,
        {kSamplingEventsPanelId, kRmsEventsPanelId, kSignallingPanelId, kDipSettingsPanelId}, handles);
    // A negative status is passed on as it is; a wrong handle count with a non-negative status
    // becomes -1.
    if (status < 0 || handles.size() != 4) return status < 0 ? status : -1;
    // The handles follow the order of the id list: sampling, RMS, signalling, dips.
    p.panelEvSample = handles[0];
    p.panelEvRMS = handles[1];
    p.panelEvRund = handles[2];
    p.panelDips = handles[3];
    return 0;
}

// Without a usable "default.par" the first-run settings hold, and the panels
// show them as well, so a recording started at once records what is shown.
void restoreDefaultParameters() {
    // The first-run values are set before the file is read, so they are what remains when
    // default.par is missing.
    para = firstRunParameters();
    rangesFromFirstRun = true;
    const std::string path = defaultParameterPath();
    if (fileio::FileExists(path)) {
        // Any text the load reports is shown in a popup; an empty text means there is nothing to
        // say.
        const std::string told = parameterFileLoadText(path, loadParameterFile(path));
        if (!told.empty()) ui::MessagePopup("default.par", told);
    }
    // Runs whether or not the file was read, so the panels always show the values now in para.
    SetSavedParameters();
}

}  // namespace

int loadAgentPanels() {
    // At the first negative handle, every panel loaded so far is discarded and -1 is returned, so
    // no half-loaded set stays behind.
    for (const Load& l : panelLoads()) {
        const int handle = ui::LoadPanel(0, kAgentResourceFile, l.id);
        if (handle < 0) {
            discardAgentPanels();
            return -1;
        }
        *l.handle = handle;
    }
    if (loadSheets() < 0) {
        discardAgentPanels();
        return -1;
    }
    AgentPanels& p = agentPanels();
    // The menu bar belongs to the main window and can only be read once that panel is loaded.
    p.menuHandle = ui::GetPanelMenuBar(p.panelHandle);
    runState().MonitorPanel = p.panelHandle.load();
    return 0;
}

void discardAgentPanels() {
    // Discarding the event settings also discards its sheets.
    for (const Load& l : panelLoads()) {
        // Only handles above zero are discarded, and every slot is zeroed either way, so a second
        // call discards nothing.
        if (*l.handle > 0) ui::DiscardPanel(*l.handle);
        *l.handle = 0;
    }
    AgentPanels& p = agentPanels();
    for (std::atomic<int>* sheet : {&p.panelEvSample, &p.panelEvRMS, &p.panelEvRund, &p.panelDips}) *sheet = 0;
    p.menuHandle = 0;
    appPanels().tabCtrl = 0;
    runState().MonitorPanel = 0;
}

// Runs the interface panel's type and OK callbacks and the ranges refresh as if they were
// committed, so those panels apply their current values. RVTstatus is set to 0 between the type
// commit and the OK commit.
void InitialSettings() {
    const AgentPanels& p = agentPanels();
    const int startPanel = appPanels().panelStart;
    ui::SetCtrlVal(startPanel, start::kLogger, 1);
    ui::SetCtrlVal(startPanel, start::kDirect, 0);
    for (int list : {monitor::kSnapshotList, monitor::kRmsEventList, monitor::kSignallingList})
        ui::ClearListCtrl(p.panelHandle, list);
    ui::CallCtrlCallback(appPanels().setupIf, iface::kType, ui::EVENT_COMMIT, 0, 0, nullptr);
    runState().RVTstatus = 0;
    ui::CallCtrlCallback(appPanels().setupIf, iface::kOk, ui::EVENT_COMMIT, 0, 0, nullptr);
    ui::CallCtrlCallback(p.setupRanges, ranges::kRefresh, ui::EVENT_COMMIT, 0, 0, nullptr);
}

// Any mode other than 1 recalls. The function returns what the panel-state call returns.
int SaveRecallPanel(int mode, int panel, const std::string& fileName) {
    if (mode == 1) return ui::SavePanelState(panel, fileName, 0);
    if (fileio::FileExists(fileName)) return ui::RecallPanelState(panel, fileName, 0);
    return ui::DefaultPanel(panel);
}

int startAgent() {
    registerAppResources();
    registerAgentCallbacks();
    // Files matching "*.hdr" under the measurement-info path are left out of file selections.
    ui::leaveOutOfFileSelection("*.hdr", kd::measurementInfoPath());
    appState().quit = 1;
    if (loadAgentPanels() < 0) return -1;
    const int monitorPanel = agentPanels().panelHandle;
    // The header path starts empty at each start.
    ui::SetCtrlVal(monitorPanel, monitor::kHeaderPath, std::string());
    restoreDefaultParameters();
    fileio::RemoveIfExists(fileio::joinPath(fileio::currentFolder(), kTraceFile));
    InitialSettings();
    // The main window is displayed first, and then the start panel is installed over it as a modal
    // popup.
    ui::DisplayPanel(monitorPanel);
    ui::InstallPopup(appPanels().panelStart);
    ui::SetSleepPolicy(kGenerousSleepPolicy);
    return 0;
}

// The wait polls until no thread-pool function is running, serving UI events in the meantime; the
// panels are discarded only after that.
void finishAgent() {
    // A recording stopped by closing the window lets its worker go; the
    // program still waits for it, so nothing it holds outlives the process.
    threads::waitServingUi([] { return threads::runningThreadPoolFunctions() == 0; });
    discardAgentPanels();
}

// finishAgent runs only when the start succeeded, because a failed start has already discarded its
// panels.
int runAgent() {
    if (startAgent() < 0) return -1;
    const int code = ui::RunUserInterface();
    finishAgent();
    return code;
}

}  // namespace agent
