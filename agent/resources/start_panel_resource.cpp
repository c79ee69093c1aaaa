// StartPanel: direct measurement or the stand-alone logger, the instruments
// found, the tasks and the projects on the logger's drive.
#include "agent/logger/logger_projects.h"
#include "agent/panels/app_panels.h"
#include "agent/resources/app_resources.h"

namespace agent {

using ui::CtrlKind;

namespace {

// Fills only the number, kind, label, callback and rect; every other field keeps the
// ControlResource default, so callers set initial, items, dimmed or visible on the returned copy
// before pushing it.
ui::ControlResource startControl(int number, CtrlKind kind, const char* label, const char* callback, ui::Rect rect) {
    ui::ControlResource c;
    c.number = number;
    c.kind = kind;
    c.label = label;
    c.callback = callback;
    c.rect = rect;
    return c;
}

}  // namespace

// Builds the panel's seven controls in push order: the direct toggle, the instrument list, the
// logger toggle, the task list, the project list, the searching LED and Quit.
ui::PanelResource startPanelResource() {
    ui::PanelResource p;
    p.id = kStartPanelId;
    p.title = "KD Agent";
    p.callback = "cbPanelStart";

    ui::ControlResource direct =
        startControl(start::kDirect, CtrlKind::Toggle, "Direct measurement", "cbDirectMeasurement", {10, 10, 24, 200});
    // Direct starts at 0 and the logger toggle at 1, so the panel opens with the stand-alone
    // logger selected.
    direct.initial = 0;
    p.controls.push_back(direct);

    ui::ControlResource instruments = startControl(start::kInstruments, CtrlKind::ListBox, "Instruments found",
                                                   "cbChooseIF", {40, 10, 120, kProjectListWidth});
    // The instrument list starts dimmed.
    instruments.dimmed = true;
    p.controls.push_back(instruments);

    ui::ControlResource logger =
        startControl(start::kLogger, CtrlKind::Toggle, "Stand-alone logger MRL5", "cbMRL5", {170, 10, 24, 200});
    logger.initial = 1;
    p.controls.push_back(logger);

    ui::ControlResource tasks =
        startControl(start::kTasks, CtrlKind::ListBox, "Tasks", "cbStartTask", {200, 10, 60, kProjectListWidth});
    // Each item pairs its text with a start:: task value.
    tasks.items = {{"Prepare a new project", start::kTaskPrepare},
                   {"Show the projects on the logger's drive", start::kTaskList}};
    p.controls.push_back(tasks);

    ui::ControlResource projects =
        startControl(start::kProjects, CtrlKind::ListBox, "", "cbPrList", {270, 10, 120, kProjectListWidth});
    // The empty label from startControl is replaced by a heading built for kProjectListWidth, the
    // same width the list's rect uses.
    projects.label = projectListHeading("Projects on the logger's drive", kProjectListWidth);
    projects.visible = false;
    p.controls.push_back(projects);

    // The LED has an empty callback and starts lit but hidden.
    ui::ControlResource searching = startControl(start::kSearching, CtrlKind::Led, "Searching", "", {10, 520, 20, 20});
    searching.initial = 1;
    searching.visible = false;
    p.controls.push_back(searching);

    p.controls.push_back(
        startControl(start::kQuit, CtrlKind::CommandButton, "Quit", "cbQuitKDAgent", {400, 520, 24, 90}));
    return p;
}

}  // namespace agent
