// The start panel: the two modes, the instrument search, the choice of an
// instrument and the task start.
#include <string>

#include "agent/logger/logger_projects.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "agent/ranges/ranges_panel.h"
#include "agent/search/instrument_search.h"
#include "agent/search/search_callbacks.h"
#include "agent/state/app_state.h"
#include "agent/state/run_state.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "shared/fixed_text.h"

namespace agent {
namespace {

// Written to both portNumber and gpibAddress when a logger project is prepared.
constexpr int kLoggerDefaults = 1;  // port and address of a logger recording

void dim(int panel, int control, bool dimmed) { ui::SetCtrlAttribute(panel, control, ui::ATTR_DIMMED, dimmed ? 1 : 0); }

// The entry of a line of the instrument list; nullptr when there is none.
const InstrumentSearchEntry* entryOfLine(int panel, int index) {
    // A list line's value, not its position, indexes viparam(); a failed lookup or an out-of-range
    // value gives nullptr.
    int value = -1;
    if (ui::GetValueFromIndex(panel, start::kInstruments, index, value) < 0) return nullptr;
    const auto& entries = viparam();
    if (value < 0 || static_cast<size_t>(value) >= entries.size()) return nullptr;
    return &entries[static_cast<size_t>(value)];
}

// A line without an entry counts as unusable, so callers refuse it like a marked one.
bool lineUnusable(int panel, int index) {
    const InstrumentSearchEntry* e = entryOfLine(panel, index);
    return !e || e->unusable;
}

// The live controls of a PC recording in the main window, and the menu
// items that belong to one mode only.
void showModeControls(bool direct) {
    // direct shows the live controls and dims the logger menu. Otherwise the controls are hidden,
    // the logger menu is enabled and Stop is dimmed; direct mode leaves Stop as it was.
    const int monitorPanel = agentPanels().panelHandle;
    for (int control : {monitor::kSnapshotList, monitor::kRmsEventList, monitor::kSignallingList, monitor::kRmsDuration,
                        monitor::kConnectionLog, monitor::kShortTermRemaining, monitor::kLongTermRemaining})
        ui::SetCtrlAttribute(monitorPanel, control, ui::ATTR_VISIBLE, direct ? 1 : 0);
    const int bar = agentPanels().menuHandle;
    ui::SetMenuBarAttribute(bar, menu::kLoggerMenu, ui::ATTR_MENU_DIMMED, direct ? 1 : 0);
    if (!direct) ui::SetMenuBarAttribute(bar, menu::kStop, ui::ATTR_MENU_DIMMED, 1);
}

void closeStartPanel() { ui::HidePanel(appPanels().panelStart); }

// Returns -1 and leaves the start panel open when no usable line is selected or the header dialog
// is cancelled; otherwise it fills para from the entry and closes the panel.
int startDirectTask(int panel) {
    int index = -1;
    ui::GetCtrlIndex(panel, start::kInstruments, index);
    const InstrumentSearchEntry* chosen = index >= 0 ? entryOfLine(panel, index) : nullptr;
    if (!chosen || chosen->unusable) return -1;
    // A copy, so the fields read below do not depend on viparam() across the file dialog.
    const InstrumentSearchEntry entry = *chosen;
    if (!chooseProjectHeader(false)) return -1;
    showModeControls(true);
    // The session of the recording opens on the chosen resource's own
    // address or port, and its identification names the model.
    if (entry.interfaceType == visa::VI_INTF_GPIB) {
        // 1 and 0 are the GPIB and serial codes that PreparePort tests; the entry's interface
        // number becomes the address or the port.
        para.interfaceType = 1;
        para.gpibAddress = entry.interfaceNumber;
    } else {
        para.interfaceType = 0;
        para.portNumber = entry.interfaceNumber;
    }
    para.baudRate = kSearchBaudRate;
    para.analyzerModel = entry.analyzerModel;
    showChosenInterface(para.interfaceType, para.gpibAddress, para.portNumber, para.baudRate);
    // This runs after analyzerModel is set, so the ranges follow the chosen model.
    SetRanges_and_Smpl(para.analyzerModel);
    closeStartPanel();
    return 0;
}

// No instrument is chosen here, so analyzerModel keeps whatever the last search or task set.
int prepareLoggerProject() {
    if (!chooseProjectHeader(false)) return -1;
    showModeControls(false);
    para.interfaceType = kd::kInterfaceLogger;
    para.baudRate = kSearchBaudRate;
    para.portNumber = kLoggerDefaults;
    para.gpibAddress = kLoggerDefaults;
    showChosenInterface(para.interfaceType, para.gpibAddress, para.portNumber, para.baudRate);
    SetRanges_and_Smpl(para.analyzerModel);
    closeStartPanel();
    return 0;
}

// The projects list is shown and cleared before the drive dialog, so a cancelled dialog leaves it
// empty and the start panel open.
int listLoggerDrive(int panel) {
    showModeControls(false);
    para.interfaceType = kd::kInterfaceLogger;
    ui::SetCtrlAttribute(panel, start::kProjects, ui::ATTR_VISIBLE, 1);
    ui::ClearListCtrl(panel, start::kProjects);
    std::string folder;
    if (ui::DirSelectPopup("", "Select MRL5 drive", true, false, folder) != ui::VAL_DIRECTORY_SELECTED) return -1;
    listLoggerProjects(panel, start::kProjects, folder);
    showLoggerRefusal(folder);
    return 0;
}

}  // namespace

// Four characters are cut from the file name to give the base: "site.hdr" gives "site", and a name
// shorter than four gives an empty base.
bool chooseProjectHeader(bool withExtension) {
    std::string path;
    if (ui::FileSelectPopup("", "*.hdr", "*.hdr", "Select KD project", ui::FileButton::Save, false, true, true, true,
                            path) == ui::VAL_NO_FILE_SELECTED)
        return false;
    std::string drive, folder, name;
    fileio::SplitPath(path, drive, folder, name);
    const std::string base = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    kd::setText(para.projectFolder, drive + folder);
    kd::setText(para.projectBaseName, base);
    runState().global_name = withExtension ? name : base;
    ui::SetCtrlVal(agentPanels().panelHandle, monitor::kHeaderPath, path);
    return true;
}

// This acts as one of two exclusive options, and switching it off is undone at once. Switching it
// on clears the logger option, enables the instruments, dims the tasks and runs a new search.
int cbDirectMeasurement(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    if (ui::ctrlInt(panel, control) == 0) {
        ui::SetCtrlVal(panel, control, 1);
        return 0;
    }
    ui::SetCtrlAttribute(panel, start::kSearching, ui::ATTR_VISIBLE, 1);
    // Draws the searching indicator before the blocking search starts.
    ui::ProcessDrawEvents();
    ui::SetWaitCursor(1);
    ui::SetCtrlVal(panel, start::kLogger, 0);
    dim(panel, start::kInstruments, false);
    dim(panel, start::kTasks, true);
    // The old entries and lines go first, so no list value indexes a previous search's entries.
    viparam().clear();
    ui::ClearListCtrl(panel, start::kInstruments);

    int width = 0;
    ui::GetCtrlAttribute(panel, start::kInstruments, ui::ATTR_WIDTH, width);
    SearchResult result = searchInstruments(width);
    if (result.status < 0) {
        char text[visa::VI_FIND_BUFLEN] = {};
        visa::viStatusDesc(visa::VI_NULL, result.status, text);
        ui::MessagePopup("Open VISA", text);
    } else {
        viparam() = std::move(result.entries);
        for (const SearchLine& line : result.lines) {
            ui::InsertListItem(panel, start::kInstruments, line.value, line.label, line.value);
            if (!viparam()[static_cast<size_t>(line.value)].unusable)
                ui::SetCtrlIndex(panel, start::kInstruments, line.value);
        }
        // A firstModel of 0 leaves the previous model in place.
        if (result.firstModel != 0) para.analyzerModel = result.firstModel;
        if (result.lines.empty()) {
            ui::MessagePopup("Search results", "No instrument found");
            dim(panel, start::kInstruments, true);
        }
    }
    ui::SetWaitCursor(0);
    ui::SetCtrlAttribute(panel, start::kSearching, ui::ATTR_VISIBLE, 0);
    return 0;
}

// Returning 1 swallows the event, which keeps unusable lines from being selected by click or arrow
// key; for clicks, eventData1 is taken as the line index.
int cbChooseIF(int panel, int control, int event, void*, int eventData1, int) {
    switch (event) {
    case ui::EVENT_VAL_CHANGED:
    case ui::EVENT_LEFT_CLICK:
        return lineUnusable(panel, eventData1) ? 1 : 0;
    case ui::EVENT_LEFT_DOUBLE_CLICK:
        if (lineUnusable(panel, eventData1)) return 1;
        // Starts the task as a double-click on the tasks control would, which is the only event
        // cbStartTask acts on.
        ui::CallCtrlCallback(panel, start::kTasks, ui::EVENT_LEFT_DOUBLE_CLICK, 0, 0, nullptr);
        return 0;
    case ui::EVENT_KEYPRESS: {
        int index = -1;
        ui::GetCtrlIndex(panel, control, index);
        int count = 0;
        ui::GetNumListItems(panel, control, count);
        if (eventData1 == ui::VAL_DOWN_ARROW_VKEY && index + 1 < count && lineUnusable(panel, index + 1)) return 1;
        if (eventData1 == ui::VAL_UP_ARROW_VKEY && index > 0 && lineUnusable(panel, index - 1)) return 1;
        return 0;
    }
    default:
        return 0;
    }
}

// Mirrors cbDirectMeasurement on commit: the option cannot be switched off directly. Switching it
// on clears the direct option, dims the instruments and enables the tasks.
int cbMRL5(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (ui::ctrlInt(panel, control) == 0) {
        ui::SetCtrlVal(panel, control, 1);
        return 0;
    }
    ui::SetCtrlVal(panel, start::kDirect, 0);
    dim(panel, start::kInstruments, true);
    dim(panel, start::kTasks, false);
    return 0;
}

int cbStartTask(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_LEFT_DOUBLE_CLICK) return 0;
    // Cleared before the task runs, so closing the start panel no longer ends the program, even
    // when the task is refused.
    appState().quit = 0;
    if (ui::ctrlInt(panel, start::kLogger) == 0) return startDirectTask(panel);
    int task = -1;
    ui::GetCtrlVal(panel, control, task);
    if (task == start::kTaskPrepare) return prepareLoggerProject();
    if (task == start::kTaskList) return listLoggerDrive(panel);
    return 0;
}

// Closing the start panel ends the program only before any task start, while quit is still 1.
int cbQuitKDAgent(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    closeStartPanel();
    if (appState().quit == 1) ui::QuitUserInterface(0);
    return 0;
}

int cbPanelStart(int, int event, void*, int, int) {
    if (event != ui::EVENT_CLOSE) return 0;
    closeStartPanel();
    if (appState().quit == 1) ui::QuitUserInterface(0);
    return 0;
}

}  // namespace agent
