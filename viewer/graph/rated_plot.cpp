// The rated plot: every plotted item normalised to 0..1 between its own
// minimum and maximum, listed with both in list 37.
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_curves.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/graph/rated_list.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

using namespace mainpanel;

// The item's stored style; the shared point frequency is raised to at least 1.
ui::PlotStyle styleOf(const PlotItemState& p, size_t k) {
    ui::PlotStyle s;
    s.color = p.plotItemColor[k];
    s.plotStyle = p.plotItemStyle[k];
    s.pointStyle = p.plotItemPointStyle[k];
    s.lineStyle = p.plotItemLineStyle[k];
    s.pointFrequency = p.pointFrequency < 1 ? 1 : p.pointFrequency;
    return s;
}

// The item's plot drawn again normalised; its handle follows.
void rateItem(int item, const std::string& label) {
    ViewerState& s = viewerState();
    PlotItemState& p = s.plotItems;
    const size_t k = static_cast<size_t>(item);
    const int gp = graphPanel();
    std::vector<double> xs, ys;
    // Works from the points already on the graph, not from the records, so whatever the current
    // kind drew gets normalised. Items without a live plot get no rated row.
    if (p.plotItemPlot[k] <= 0 || ui::GetPlotData(gp, kMainGraph, p.plotItemPlot[k], xs, ys) < 0) return;
    const RatedRange r = normalise(ys);
    addRatedRow(item, label, r.min, r.max);
    deletePlot(p.plotItemPlot[k]);
    int handle;
    if (s.analysis.dataKind == -1) {
        // Waveform X values go back to integers, as drawItem plots them; any fraction is dropped.
        const std::vector<int> x(xs.begin(), xs.end());
        handle = ui::PlotXY(gp, kMainGraph, x.data(), ys.data(), ys.size(), styleOf(p, k));
    } else {
        // A periodic plot is redrawn against its index; the X values read back are not used.
        handle = ui::PlotY(gp, kMainGraph, ys.data(), ys.size(), styleOf(p, k));
    }
    p.plotItemPlot[k] = handle > 0 ? handle : 0;
}

void rate(int panel) {
    ViewerState& s = viewerState();
    PlotItemState& p = s.plotItems;
    const int gp = graphPanel();
    deletePlot(p.preTriggerPlot);
    setAutoscale(ui::VAL_LEFT_YAXIS);
    std::string title = std::string(kRatedPlotHead) + " ";
    // The list is cleared first and then rebuilt in legend order.
    ui::ClearListCtrl(panel, kRatedList);
    int rows = 0;
    ui::GetNumListItems(panel, kLegend, rows);
    for (int row = 0; row < rows; ++row) {
        int item = -1;
        // The legend row's value holds the item index.
        ui::GetValueFromIndex(panel, kLegend, row, item);
        if (item < 0 || item >= p.plotItemCount) continue;
        const std::string label = cutAtSlash(plotItemLabel(item));
        title += label;
        if (row + 1 < rows) title += ", ";
        rateItem(item, label);
    }
    ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_YNAME, title);
    if (s.analysis.dataKind == -1) {
        // The mark spans 0..1, the normalised range, instead of the axis range.
        const double end = std::trunc(0.2 * static_cast<double>(s.project.samplingFrequency));
        const int h = ui::PlotRectangle(gp, kMainGraph, 0, 0, end, 1.0, 0x000080, ui::VAL_TRANSPARENT);
        p.preTriggerPlot = h > 0 ? h : 0;
    }
}

}  // namespace

int cbRatedPlot(int panel, int control, int event, void*, int, int) {
    // In dip analyses the switch does nothing.
    if (event != ui::EVENT_COMMIT || viewerState().analysis.analysisKind == AnalysisDips) return 0;
    const int v = ui::ctrlInt(panel, control) ? 1 : 0;
    // Y label scaling is on only while rated is off.
    setYLabelScaling(v == 0);
    ui::SetCtrlAttribute(panel, kRatedList, ui::ATTR_VISIBLE, v);
    setDimmed(panel, {kPlotKind}, v);
    if (v == 0)
        ui::fireCtrlEvent(panel, kPlotKind, ui::EVENT_VAL_CHANGED);
    else
        rate(panel);
    return 0;
}

}  // namespace viewer::graph
