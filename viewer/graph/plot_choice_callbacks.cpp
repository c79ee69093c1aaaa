// Which plot items the main graph shows and how: the plot-item checklist, the
// plot kind and the two items and operation of a combined plot.
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_engine.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

using namespace mainpanel;

// During a dips analysis every callback in this file returns at once.
bool dipsAnalysis() { return viewerState().analysis.analysisKind == AnalysisDips; }

// The combined plot of the selectors' items: record times along X unless one
// item is plotted against the other.
void drawCombination(int panel) {
    ViewerState& s = viewerState();
    int a = 0, b = 0;
    const int op = ui::ctrlInt(panel, kCombineOperation);
    // items is false when either selector cannot be read. The X axis is still set up, but no plot
    // is drawn.
    const bool items = ui::GetCtrlVal(panel, kCombineFirst, a) >= 0 && ui::GetCtrlVal(panel, kCombineSecond, b) >= 0;
    // When one item is plotted against the other, X carries values rather than record times, so
    // xAxisTime is cleared and the axis is set to numbers.
    if (op == CombineXY) {
        s.graphAxis.xAxisTime = 0;
        SetXAxisMode(0, dateWithTime(), 1);
    } else {
        s.graphAxis.xAxisTime = 1;
        // Record-time labels are set only for dataKind 1. For other kinds xAxisTime becomes 1, but
        // the axis mode is left as it is.
        if (s.analysis.dataKind == 1) SetXAxisMode(1, dateWithTime(), 1);
    }
    if (items) DrawCombinedPlot(a, b, op);
}

// Shared by cbPlot1, cbPlot2 and cbSign: a change to either item selector or to the operation
// redraws the combination.
int selectorChanged(int panel, int event) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    // The selectors choose the items of a combined plot; another plot kind keeps its plots.
    if (ui::ctrlInt(panel, kPlotKind) != PlotCombined) return 0;
    // The wait cursor is on only while the combination is redrawn.
    ui::SetWaitCursor(1);
    drawCombination(panel);
    ui::SetWaitCursor(0);
    return 0;
}

}  // namespace

int cbListSignals(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    PlotItemState& p = viewerState().plotItems;
    int i = -1;
    // Only the row just committed is handled; an index outside the known items changes nothing.
    ui::GetCtrlIndex(panel, control, i);
    if (i < 0 || i >= p.plotItemCount) return 0;
    int checked = 0, n = 0;
    ui::IsListItemChecked(panel, control, i, checked);
    ui::GetNumCheckedItems(panel, control, n);
    const int k = ui::ctrlInt(panel, kPlotKind);
    // When the last check mark is removed, the rated plot and both cursors are set to 0 before
    // their commit callbacks fire. That way the cursors hide and their read-outs follow. After
    // that every graph tool is dimmed.
    if (n == 0) {
        for (int t : {kRatedPlot, kRedCursor, kBlackCursor}) ui::SetCtrlVal(panel, t, 0);
        for (int t : {kRedCursor, kBlackCursor, kRatedPlot}) ui::fireCtrlEvent(panel, t, ui::EVENT_COMMIT);
        setDimmed(panel,
                  {kLegend, kPlotKind, kGraph, kRedCursor, kBlackCursor, kRubberBand, kRestore, kCombineFirst,
                   kCombineOperation, kCombineSecond, kRatedPlot},
                  1);
        // Only under a combined plot are all of the graph's plots deleted here.
        if (k == PlotCombined) ui::DeleteGraphPlot(graphPanel(), kMainGraph, -1);
    } else {
        setDimmed(panel, {kLegend, kPlotKind, kGraph, kRedCursor, kBlackCursor, kRubberBand, kRestore, kRatedPlot}, 0);
        // While a rated plot is on, the plot-kind ring stays dimmed even with items checked.
        if (ui::ctrlInt(panel, kRatedPlot)) setDimmed(panel, {kPlotKind}, 1);
    }
    // The rated-plot toggle can be used only with a plain time plot.
    if (k != PlotTime) setDimmed(panel, {kRatedPlot}, 1);
    // Item i's check state is stored before Prepare_and_Plot(i) is called.
    p.plotItemSelected[static_cast<size_t>(i)] = checked ? 1 : 0;
    Prepare_and_Plot(i);
    return 0;
}

int cbKindOfPlot(int panel, int control, int event, void*, int, int) {
    // This callback reacts to a value change of the ring, not to a commit.
    if (event != ui::EVENT_VAL_CHANGED || dipsAnalysis()) return 0;
    ViewerState& s = viewerState();
    const int k = ui::ctrlInt(panel, control);
    ui::SetWaitCursor(1);
    // The zoom is restored, and both cursors are switched off through their own callbacks, before
    // any plot is replaced, so neither a zoomed range nor a cursor is left over a plot of another
    // kind.
    ui::fireCtrlEvent(panel, kRestore, ui::EVENT_COMMIT);
    for (int t : {kRedCursor, kBlackCursor}) {
        ui::SetCtrlVal(panel, t, 0);
        ui::fireCtrlEvent(panel, t, ui::EVENT_COMMIT);
    }
    // The X range is saved before the plots go. Under autoscale, min and max are whatever the
    // scaling call reported.
    const AxisRange x = axisRange(ui::VAL_XAXIS);
    s.graphAxis.savedXMin = x.min;
    s.graphAxis.savedXMax = x.max;
    int legend = 0;
    ui::GetNumListItems(panel, kLegend, legend);
    // With an empty legend, no plot is deleted or drawn; only the zoom and the cursors are reset.
    if (legend > 0) {
        ui::DeleteGraphPlot(graphPanel(), kMainGraph, -1);
        // A plot number of -1 deletes every plot of the graph, so each stored handle, the
        // pre-trigger one included, is zeroed to match.
        for (int& h : s.plotItems.plotItemPlot) h = 0;
        s.plotItems.preTriggerPlot = 0;
        if (k == PlotTime) {
            s.graphAxis.xAxisTime = 1;
            setDimmed(panel, {kRatedPlot}, 0);
            ui::SetCtrlAttribute(panel, kRatedList, ui::ATTR_VISIBLE, 0);
        } else {
            s.graphAxis.xAxisTime = 0;
            SetXAxisMode(0, dateWithTime(), 1);
            setDimmed(panel, {kRatedPlot}, 1);
        }
        // Only a combined plot uses the item and operation selectors; every other kind dims them
        // and redraws from the record list.
        if (k == PlotCombined) {
            setDimmed(panel, {kCombineFirst, kCombineSecond, kCombineOperation}, 0);
            drawCombination(panel);
        } else {
            setDimmed(panel, {kCombineFirst, kCombineSecond, kCombineOperation}, 1);
            PlotDataFromList(-1, k);
        }
    }
    ui::SetWaitCursor(0);
    return 0;
}

int cbPlot1(int panel, int, int event, void*, int, int) { return selectorChanged(panel, event); }
int cbPlot2(int panel, int, int event, void*, int, int) { return selectorChanged(panel, event); }
int cbSign(int panel, int, int event, void*, int, int) { return selectorChanged(panel, event); }

}  // namespace viewer::graph
