// The graph's title and axis names typed by the user, and the date in the
// time labels.
#include <string>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// During a dips analysis each handler in this file returns at once, leaving the graph, the popup
// and the menu as they are.
bool dipsAnalysis() { return viewerState().analysis.analysisKind == AnalysisDips; }

}  // namespace

int cbFormatGraphOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    const int gp = graphPanel();
    // The title and axis names are copied exactly as typed, empty fields included, and only after
    // that is the popup closed.
    ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_LABEL_TEXT, ui::ctrlText(panel, formatgraphpanel::kTitle));
    ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_XNAME, ui::ctrlText(panel, formatgraphpanel::kXName));
    ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_YNAME, ui::ctrlText(panel, formatgraphpanel::kYName));
    ui::RemovePopup(0);
    return 0;
}

int cbFormatGraphCancel(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    ui::RemovePopup(0);
    return 0;
}

void toggleDateWithTime() {
    if (dipsAnalysis()) return;
    // The new setting is the inverse of the menu check mark: a checked item gives 0. The check
    // mark and the X labels are both set from that value. The axis keeps its current xAxisTime
    // choice.
    const int withDate = dateWithTime() ? 0 : 1;
    ui::SetMenuBarAttribute(viewerPanels().mainMenuBar, mainmenu::kDateWithTime, ui::ATTR_CHECKED, withDate);
    SetXAxisMode(viewerState().graphAxis.xAxisTime, withDate, 0);
}

void cbGraphOptions(int, int, void*, int) { toggleDateWithTime(); }

}  // namespace viewer::graph
