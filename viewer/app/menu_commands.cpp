/*
 * Menu-bar callbacks of the main window. Reload commands read the project path shown on the main
 * panel and hand it to loadKDProject. When that load fails, they fall back to the open project's
 * path kept in viewerState().project. Show commands display or raise panels whose handles
 * viewerPanels() holds. Export commands write to a text file the user picks.
 */
#include "viewer/app/menu_commands.h"

#include <string>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "viewer/export/ascii_export.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/statistics/present_results.h"

namespace viewer {
namespace {

std::string shownProjectPath() {
    std::string path;
    ui::GetCtrlVal(viewerPanels().mainPanel, mainpanel::kProjectPath, path);
    return path;
}

// Switches the wait cursor off and lets pending redraws paint before the menu callback returns.
void finishLoad() {
    ui::SetWaitCursor(0);
    ui::ProcessDrawEvents();
}

// all is 1 for every column of the record list and 0 for the checked plot items only. A cancelled
// or empty selection exports nothing and leaves selectedPath as it was.
void exportTo(int all) {
    std::string path;
    const int status =
        ui::FileSelectPopup("", "*.txt", "*.txt", "Select KD project name to load data or cancel for no saving!",
                            ui::FileButton::Save, false, false, true, true, path);
    if (status == ui::VAL_NO_FILE_SELECTED || path.empty()) return;
    viewerState().project.selectedPath = path;
    ui::SetWaitCursor(1);
    ExportFile(path, all);
    ui::SetWaitCursor(0);
}

}  // namespace

void cbOpenProject(int, int, void*, int) { loadProject(); }

void cbRefresh(int, int, void*, int) {
    const std::string shown = shownProjectPath();
    const std::string& openPath = viewerState().project.projectPath;
    // A header refused once is not read again: it would only repeat its message.
    if (loadKDProject(shown, LoadInPlace) < 0 && openPath != shown) loadKDProject(std::string(openPath), LoadCopy);
    finishLoad();
}

void cbCopyHDD(int, int, void*, int) {
    ProjectState& project = viewerState().project;
    project.selectedPath = shownProjectPath();
    // A copy-load of the shown path that fails points selectedPath back at the open project and
    // copy-loads that instead.
    if (loadKDProject(project.selectedPath, LoadCopy) < 0) {
        project.selectedPath = project.projectPath;
        loadKDProject(project.selectedPath, LoadCopy);
    }
    finishLoad();
}

void cbQuit(int, int, void*, int) { ui::QuitUserInterface(0); }

void cbView(int, int, void*, int) { installLocalizedPopup(viewerPanels().analysisPanel); }

void cbViewPrDesr(int, int, void*, int) { installLocalizedPopup(viewerPanels().descriptionPanel); }

void cbHarmView(int, int, void*, int) {
    const ViewerPanels& panels = viewerPanels();
    int kind = -1;
    ui::GetCtrlVal(panels.analysisPanel, analysispanel::kAnalysisKind, kind);
    // Harmonics analysis shows the harmonics panel and unbalance the vector panel; any other kind,
    // or a panel not loaded (handle 0 or below), does nothing.
    const int view = kind == AnalysisHarmonics   ? panels.harmonicsPanel
                     : kind == AnalysisUnbalance ? panels.vectorPanel
                                                 : 0;
    if (view <= 0) return;
    int visible = 0;
    // If visibility cannot be read nothing happens; a visible panel is brought to the front, a
    // hidden one displayed.
    if (ui::GetPanelAttribute(view, ui::ATTR_PANEL_VISIBLE, visible) < 0) return;
    if (visible)
        ui::SetActivePanel(view);
    else
        ui::DisplayPanel(view);
}

void cbViewResultsTable(int, int, void*, int) {
    const int kind = viewerState().analysis.analysisKind;
    // Dips results have their own panel, shown as a popup only once it is loaded; every other kind
    // goes through the statistics table.
    if (kind == AnalysisDips) {
        if (viewerPanels().dipsPanel > 0) installLocalizedPopup(viewerPanels().dipsPanel);
        return;
    }
    PresentsResults(kind);
}

void cbExport(int, int, void*, int) { exportTo(1); }

void cbExportScreen(int, int, void*, int) { exportTo(0); }

void cbComa(int menuBar, int item, void*, int) {
    int checked = 0;
    ui::GetMenuBarAttribute(menuBar, item, ui::ATTR_CHECKED, checked);
    // Only the check mark flips here; nothing else reads or acts on it in this callback.
    ui::SetMenuBarAttribute(menuBar, item, ui::ATTR_CHECKED, checked ? 0 : 1);
}

void cbMenuOnlineView(int, int, void*, int) {
    int result = 0;
    // Sends a commit to the analysis panel's online-view control, so the menu item and that
    // control share one path; the callback's result is not used.
    ui::CallCtrlCallback(viewerPanels().analysisPanel, analysispanel::kOnlineView, ui::EVENT_COMMIT, 0, 0, &result);
}

void cbNoAction(int, int, void*, int) {}

}  // namespace viewer
