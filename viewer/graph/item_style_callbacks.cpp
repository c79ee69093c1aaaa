// The colour and styles of one plot item, and the point frequency of the
// markers.
#include <string>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_engine.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

bool dipsAnalysis() { return viewerState().analysis.analysisKind == AnalysisDips; }

// The plot item of the legend's current row; false when there is none.
bool legendItem(int& item) {
    // The legend's value is taken as the item number. It stays -1 when the read fails. A value
    // outside 0 to plotItemCount - 1 counts as no item, so callers may index the item arrays with
    // it.
    const PlotItemState& p = viewerState().plotItems;
    item = -1;
    if (ui::GetCtrlVal(mainPanel(), mainpanel::kLegend, item) < 0) return false;
    return item >= 0 && item < p.plotItemCount;
}

}  // namespace

int cbPlotted(int panel, int, int event, void*, int, int) {
    if (dipsAnalysis()) return 0;
    // A commit, a value change and a right click each load the item's styles into the features
    // panel. Only a right click also fills in its label and opens it.
    if (event != ui::EVENT_COMMIT && event != ui::EVENT_VAL_CHANGED && event != ui::EVENT_RIGHT_CLICK) return 0;
    const PlotItemState& p = viewerState().plotItems;
    const int features = viewerPanels().signalFeaturesPanel;
    int item = -1;
    if (!legendItem(item)) return 0;
    const size_t k = static_cast<size_t>(item);
    ui::SetCtrlVal(features, signalfeaturespanel::kColor, p.plotItemColor[k]);
    ui::SetCtrlVal(features, signalfeaturespanel::kPlotStyle, p.plotItemStyle[k]);
    ui::SetCtrlVal(features, signalfeaturespanel::kLineStyle, p.plotItemLineStyle[k]);
    ui::SetCtrlVal(features, signalfeaturespanel::kPointStyle, p.plotItemPointStyle[k]);
    // Moves the plot-item checklist's current row to the same item as the legend's.
    ui::SetCtrlIndex(panel, mainpanel::kPlotItems, item);
    if (event == ui::EVENT_RIGHT_CLICK) {
        ui::SetCtrlVal(features, signalfeaturespanel::kLabel, plotItemLabel(item));
        installLocalizedPopup(features);
    }
    return 0;
}

int cbSignalFeaturesOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    // The popup is closed before the item is checked, so OK closes it even when the legend has no
    // valid row.
    ui::RemovePopup(0);
    PlotItemState& p = viewerState().plotItems;
    int item = -1;
    if (!legendItem(item)) return 0;
    const size_t k = static_cast<size_t>(item);
    // The item's stored styles are replaced first, so the graph and legend updates below use the
    // new values.
    p.plotItemColor[k] = ui::ctrlInt(panel, signalfeaturespanel::kColor, p.plotItemColor[k]);
    p.plotItemStyle[k] = ui::ctrlInt(panel, signalfeaturespanel::kPlotStyle, p.plotItemStyle[k]);
    p.plotItemLineStyle[k] = ui::ctrlInt(panel, signalfeaturespanel::kLineStyle, p.plotItemLineStyle[k]);
    p.plotItemPointStyle[k] = ui::ctrlInt(panel, signalfeaturespanel::kPointStyle, p.plotItemPointStyle[k]);
    const int gp = graphPanel();
    // A handle of 0 or less means the item is not drawn now, so only its stored styles change. A
    // drawn plot takes the new colour and styles at once.
    if (const int plot = p.plotItemPlot[k]; plot > 0) {
        ui::SetPlotAttribute(gp, kMainGraph, plot, ui::ATTR_TRACE_COLOR, p.plotItemColor[k]);
        ui::SetPlotAttribute(gp, kMainGraph, plot, ui::ATTR_LINE_STYLE, p.plotItemLineStyle[k]);
        ui::SetPlotAttribute(gp, kMainGraph, plot, ui::ATTR_PLOT_STYLE, p.plotItemStyle[k]);
        ui::SetPlotAttribute(gp, kMainGraph, plot, ui::ATTR_TRACE_POINT_STYLE, p.plotItemPointStyle[k]);
    }
    const int main = mainPanel();
    int index = -1;
    std::string row;
    // The legend's current row is rebuilt from the new colour and the label taken from the old row
    // text. It keeps the item number as its value, so legendItem still finds the item. Nothing is
    // replaced when the row index or its text cannot be read.
    if (ui::GetCtrlIndex(main, mainpanel::kLegend, index) >= 0 && index >= 0 &&
        ui::GetLabelFromIndex(main, mainpanel::kLegend, index, row) >= 0)
        ui::ReplaceListItem(main, mainpanel::kLegend, index, legendRow(p.plotItemColor[k], legendLabel(row)), item);
    return 0;
}

int cbFreq(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || dipsAnalysis()) return 0;
    PlotItemState& p = viewerState().plotItems;
    // With no items there is nothing to redraw; this is the only path in the file that returns -1.
    if (p.plotItemCount == 0) return -1;
    p.pointFrequency = ui::ctrlInt(panel, control, p.pointFrequency);
    int item = -1;
    // Only the legend's current item is redrawn with the new frequency, in the plot kind the ring
    // shows now.
    if (legendItem(item)) PlotDataFromList(item, ui::ctrlInt(panel, mainpanel::kPlotKind));
    return 0;
}

}  // namespace viewer::graph
