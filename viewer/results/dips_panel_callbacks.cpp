/*
 * Links the dips panel's event table and scatter graph through the evaluation state's dipsPlot and
 * swellsPlot handles and graph cursor 1. A table row is identified by its label prefix and its
 * value, which is the point's index within its kind. markPoint moves the cursor to a row's point,
 * and selectRowOfCursor maps a cursor position back to a table row. Double clicks hide the panel
 * and draw the event on the main graph; right clicks set the output target and open the context
 * menu for the list or graph.
 */
#include "viewer/results/dips_panel_callbacks.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "viewer/export/output_target.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/results/dip_event_view.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

constexpr int kCursor = 1;

struct ChosenRow {
    int number = 0;  // within its kind: the index of its point
    bool isDip = false;
};

// The selected row of the list; false for an empty list.
bool chosenRow(int panel, int control, ChosenRow& row) {
    int index = -1;
    if (ui::GetCtrlIndex(panel, control, index) != 0 || index < 0) return false;
    std::string label;
    if (ui::GetLabelFromIndex(panel, control, index, label) != 0) return false;
    if (ui::GetValueFromIndex(panel, control, index, row.number) != 0) return false;
    // Any label starting with dip counts as a dip and every other label as a swell; readDips in
    // the headless evaluation counts rows by the same rule.
    row.isDip = label.compare(0, 3, "dip") == 0;
    return true;
}

void markPoint(int panel, const ChosenRow& row) {
    const EvaluationState& e = evaluationState();
    ui::SetGraphCursorIndex(panel, dipspanel::kGraph, kCursor, row.isDip ? e.dipsPlot : e.swellsPlot, row.number);
}

// Milliseconds of a numeric as half-waves of 10 ms.
int halfWaves(int panel, int control) { return ui::ctrlInt(panel, control) / 10; }

void showEvent(int panel, const ChosenRow& row) {
    const int pre = halfWaves(panel, dipspanel::kPreTime);
    const int post = halfWaves(panel, dipspanel::kPostTime);
    // Only this panel: the event navigation double-clicks its rows while it
    // is not shown, and another popup on top must stay.
    ui::HidePanel(panel);
    showDipEvent(viewerState().project.projectPath, row.number, pre, post, row.isDip);
}

// The list holds every dip, then every swell, each in the order of its
// points, so a swell point's row comes after all the dip rows.
void selectRowOfCursor(int panel, int control) {
    const EvaluationState& e = evaluationState();
    int plot = 0, k = -1;
    if (ui::GetGraphCursorIndex(panel, control, kCursor, plot, k) != 0 || k < 0 || plot <= 0) return;
    if (plot != e.dipsPlot && plot != e.swellsPlot) return;
    // Example: with 4 dip points, swell point 1 is row 5, because rows 0 to 3 are dips and swell 0
    // is row 4. If the dip count cannot be read, k stays the bare point index.
    if (plot == e.swellsPlot && e.dipsPlot > 0) {
        int dips = 0;
        if (ui::GetPlotNumPoints(panel, control, e.dipsPlot, dips) == 0) k += dips;
    }
    ui::SetCtrlIndex(panel, dipspanel::kTable, k);
}

}  // namespace

int cbDipDescr(int panel, int control, int event, void*, int top, int left) {
    ChosenRow row;
    switch (event) {
    case ui::EVENT_COMMIT:
    case ui::EVENT_VAL_CHANGED:
        if (chosenRow(panel, control, row)) markPoint(panel, row);
        break;
    case ui::EVENT_LEFT_DOUBLE_CLICK:
        if (!chosenRow(panel, control, row)) break;
        markPoint(panel, row);
        showEvent(panel, row);
        break;
    case ui::EVENT_RIGHT_CLICK:
        setOutputTarget(kDipsTable);
        // top and left are the click's event data, passed on as the menu position.
        runContextMenu(TargetKind::Table, panel, top, left);
        break;
    default:
        break;
    }
    return 0;
}

int cbDipsGraph(int panel, int control, int event, void*, int top, int left) {
    switch (event) {
    case ui::EVENT_COMMIT:
        setOutputTarget({panel, control});
        selectRowOfCursor(panel, control);
        break;
    case ui::EVENT_LEFT_CLICK:
    case ui::EVENT_LOST_FOCUS:
        setOutputTarget({panel, control});
        break;
    case ui::EVENT_RIGHT_CLICK:
        setOutputTarget({panel, control});
        runContextMenu(TargetKind::Graph, panel, top, left);
        break;
    default:
        break;
    }
    return 0;
}

int cbDips(int panel, int event, void*, int, int) {
    if (event == ui::EVENT_CLOSE) ui::HidePanel(panel);
    return 0;
}

int cbDipClose(int, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::RemovePopup(0);
    return 0;
}

int cbViewDescr(int, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) installLocalizedPopup(viewerPanels().descriptionPanel);
    return 0;
}

void registerDipsPanelCallbacks() {
    // cbDips alone is registered as a panel callback, which matches its five-parameter signature;
    // the others are control callbacks.
    ui::registerCallback("cbDipDescr", cbDipDescr);
    ui::registerCallback("cbDipsGraph", cbDipsGraph);
    ui::registerCallback("cbDipClose", cbDipClose);
    ui::registerCallback("cbViewDescr", cbViewDescr);
    ui::registerPanelCallback("cbDips", cbDips);
}

}  // namespace viewer
