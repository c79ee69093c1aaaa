/*
 * Small helpers shared by the graph's routines, reading or setting the main window and the main
 * graph, which is control 2 on the graph panel. Panel handles come from viewerPanels on each call,
 * so none of these helpers keeps state. The axis, label and plot helpers all address kMainGraph.
 */
#include "viewer/graph/main_graph.h"

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {

int mainPanel() { return viewerPanels().mainPanel; }
int graphPanel() { return viewerPanels().graphPanel; }

void setDimmed(int panel, std::initializer_list<int> controls, int dimmed) {
    for (int c : controls) ui::SetCtrlAttribute(panel, c, ui::ATTR_DIMMED, dimmed);
}

int dateWithTime() {
    int checked = 0;
    ui::GetMenuBarAttribute(viewerPanels().mainMenuBar, mainmenu::kDateWithTime, ui::ATTR_CHECKED, checked);
    // Any nonzero check state is reported as 1.
    return checked ? 1 : 0;
}

// Any nonzero language word selects German; only 0 selects the other texts.
bool germanTexts() { return viewerState().languageState.viewerSettings.language != 0; }

bool xShowsRecordTimes() {
    int on = 0;
    ui::GetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_XUSE_LABEL_STRINGS, on);
    return on != 0;
}

AxisRange axisRange(int axis) {
    AxisRange r;
    int mode = ui::VAL_AUTOSCALE;
    ui::GetAxisScalingMode(graphPanel(), kMainGraph, axis, mode, r.min, r.max);
    // min and max are copied whatever the mode, so callers check autoscale before trusting them as
    // a fixed range.
    r.autoscale = mode == ui::VAL_AUTOSCALE;
    return r;
}

void setAutoscale(int axis) { ui::SetAxisScalingMode(graphPanel(), kMainGraph, axis, ui::VAL_AUTOSCALE, 0, 0); }

std::string plotItemLabel(int item) {
    std::string label;
    // A negative item, or a failed lookup, gives an empty label.
    if (item < 0 || ui::GetLabelFromIndex(mainPanel(), mainpanel::kPlotItems, item, label) < 0) return {};
    return label;
}

void deletePlot(int& handle) {
    // Handles of 0 or below mean no plot. The handle is zeroed either way, so a second call
    // deletes nothing.
    if (handle > 0) ui::DeleteGraphPlot(graphPanel(), kMainGraph, handle);
    handle = 0;
}

void setYLabelScaling(bool on, int exponent) {
    ui::SetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_YFORMAT_SCALING, on ? 1 : 0);
    // The exponent is set only while scaling is on; switching scaling off leaves the last exponent
    // in place.
    if (on) ui::SetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_YFORMAT_EXPONENT, exponent);
}

void setYLabelScaling(bool on) { ui::SetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_YFORMAT_SCALING, on ? 1 : 0); }

}  // namespace viewer::graph
