/*
 * Takes and restores a snapshot of the open project's paths: chosenProject copies them from the
 * state and reads the shown path from the main panel, and restoreChosenProject writes all five
 * back, so a refused open undoes what it wrote before its load.
 */
#include "viewer/open/chosen_project.h"

#include "platform/ui/controls.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

ChosenProject chosenProject() {
    const ViewerState& s = viewerState();
    ChosenProject c{"", s.project.projectPath, s.project.selectedPath, s.languageState.driveName,
                    s.languageState.directoryPath};
    ui::GetCtrlVal(viewerPanels().mainPanel, mainpanel::kProjectPath, c.shownPath);
    return c;
}

void restoreChosenProject(const ChosenProject& c) {
    ViewerState& s = viewerState();
    ui::SetCtrlVal(viewerPanels().mainPanel, mainpanel::kProjectPath, c.shownPath);
    s.project.projectPath = c.projectPath;
    s.project.selectedPath = c.selectedPath;
    s.languageState.driveName = c.driveName;
    s.languageState.directoryPath = c.directoryPath;
}

}  // namespace viewer
