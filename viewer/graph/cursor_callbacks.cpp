// The data cursors: their toggles, the differences and the minimum and
// maximum buttons.
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/analysis/maxmin.h"
#include "viewer/graph/cursor_readouts.h"
#include "viewer/graph/cursor_styles.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

struct CursorControls {
    int toggle, otherToggle, x, y, minButton, maxButton;
};

CursorControls controlsOf(int cursor) {
    using namespace mainpanel;
    if (cursor == RedCursor) return {kRedCursor, kBlackCursor, kRedX, kRedY, kRedMin, kRedMax};
    return {kBlackCursor, kRedCursor, kBlackX, kBlackY, kBlackMin, kBlackMax};
}

int cursorToggle(int panel, int cursor) {
    const CursorControls c = controlsOf(cursor);
    const int v = ui::ctrlInt(panel, c.toggle) ? 1 : 0;
    int legend = 0;
    ui::GetNumListItems(panel, mainpanel::kLegend, legend);
    if (legend == 0 && v == 1) return 0;
    setDimmed(panel, {c.x, c.y, c.minButton, c.maxButton}, v ? 0 : 1);
    SwitchCursor(v, cursor);
    const bool otherOn = ui::ctrlInt(panel, c.otherToggle) != 0;
    // A click in the graph moves the active cursor: the one just switched on,
    // and never one that is switched off while the other is shown.
    if (v)
        ui::SetActiveGraphCursor(graphPanel(), kMainGraph, cursor);
    else if (otherOn)
        ui::SetActiveGraphCursor(graphPanel(), kMainGraph, cursor == RedCursor ? BlackCursor : RedCursor);
    if (v) FillDifferences(cursor);
    DimDifferences();
    setDimmed(panel, {mainpanel::kCursorFrame}, v || otherOn ? 0 : 1);
    return 0;
}

// The plot a data cursor sits on; a cursor not on any plot snaps onto one.
int attachedPlot(int gp, int cursor) {
    int plot = 0, index = -1;
    ui::GetGraphCursorIndex(gp, kMainGraph, cursor, plot, index);
    if (plot > 0) return plot;
    double x = 0, y = 0;
    ui::GetGraphCursor(gp, kMainGraph, cursor, x, y);
    ui::SetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CURSOR_MODE, ui::VAL_SNAP_TO_POINT);
    ui::SetGraphCursor(gp, kMainGraph, cursor, x, y);
    ui::GetGraphCursorIndex(gp, kMainGraph, cursor, plot, index);
    return plot;
}

// The extreme's X is the plot's own X where the plot has X values of meaning.
bool plotXCounts() {
    const int main = mainPanel();
    const int kind = ui::ctrlInt(main, mainpanel::kPlotKind);
    if (kind == PlotHistogram || kind == PlotCumulative) return true;
    if (kind == PlotCombined && ui::ctrlInt(main, mainpanel::kCombineOperation) == CombineXY) return true;
    return viewerState().analysis.analysisKind == AnalysisDips;
}

int moveToExtreme(int cursor, bool maximum) {
    const int gp = graphPanel();
    ui::SetActiveGraphCursor(gp, kMainGraph, cursor);
    const int plot = attachedPlot(gp, cursor);
    std::vector<double> xs, ys;
    if (plot <= 0 || ui::GetPlotData(gp, kMainGraph, plot, xs, ys) < 0) return 0;
    double max = 0, min = 0;
    int maxIndex = -1, minIndex = -1;
    if (MaxMin1DNaN(ys.data(), static_cast<int>(ys.size()), max, maxIndex, min, minIndex) < 0) return 0;
    const int index = maximum ? maxIndex : minIndex;
    const double x = plotXCounts() ? xs[static_cast<size_t>(index)] : index;
    int mode = ui::VAL_FREE_FORM;
    ui::GetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CURSOR_MODE, mode);
    if (mode == ui::VAL_SNAP_TO_POINT)
        ui::SetGraphCursorIndex(gp, kMainGraph, cursor, plot, index);
    else
        ui::SetGraphCursor(gp, kMainGraph, cursor, x, maximum ? max : min);
    ui::SetActiveGraphCursor(gp, kMainGraph, cursor);
    ui::fireCtrlEvent(gp, kMainGraph, ui::EVENT_COMMIT);
    return 0;
}

}  // namespace

int cbRedCursor(int panel, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? cursorToggle(panel, RedCursor) : 0;
}

int cbBlackCursor(int panel, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? cursorToggle(panel, BlackCursor) : 0;
}

int cbDifference(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (!ui::ctrlInt(panel, mainpanel::kRedCursor) || !ui::ctrlInt(panel, mainpanel::kBlackCursor)) return 0;
    DimDifferences();
    // Black less red, dX between the times the two read-outs show: records
    // counted times the resolution differ from it wherever the records are
    // not evenly spaced (a pause, a restart, a clock that drifts).
    FillDifferences(RedCursor);
    return 0;
}

int cbRedMin(int, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? moveToExtreme(RedCursor, false) : 0;
}

int cbRedMax(int, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? moveToExtreme(RedCursor, true) : 0;
}

int cbBlackMin(int, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? moveToExtreme(BlackCursor, false) : 0;
}

int cdBlackMax(int, int, int event, void*, int, int) {
    return event == ui::EVENT_COMMIT ? moveToExtreme(BlackCursor, true) : 0;
}

}  // namespace viewer::graph
