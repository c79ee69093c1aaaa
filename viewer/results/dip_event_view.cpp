/*
 * Draws one dip or swell event on the main graph. ViewDips supplies the curve, legend, X range,
 * tolerance band and title; this code resets the graph, refills the legend list and plots one thin
 * line per phase. The curve's records also become the analysis state's recordList.
 */
#include "viewer/results/dip_event_view.h"

#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/dips/dip_view.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

void showDipEvent(const std::string& projectPath, int n, int pre, int post, bool isDip) {
    ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    // It is dimmed before the lookup and never undimmed here, so it stays dimmed whether or not
    // the event is found.
    ui::SetCtrlAttribute(panels.mainPanel, mainpanel::kRatedPlot, ui::ATTR_DIMMED, 1);
    DipView view =
        ViewDips(projectPath, n, pre, post, isDip, s.project.referenceVoltage, evaluationState().dipThreshold);
    // A missing event leaves the graph and the legend untouched, so the previous plot stays on
    // screen.
    if (!view.found) return;

    const int g = panels.graphPanel;
    const int graph = mainpanel::kGraph;
    ui::DeleteGraphPlot(g, graph, -1);
    ui::SetCtrlAttribute(g, graph, ui::ATTR_XUSE_LABEL_STRINGS, 0);
    ui::SetCtrlAttribute(g, graph, ui::ATTR_YNAME, std::string(kYAxisName));
    // Any nonzero language counts as German.
    const bool german = s.languageState.viewerSettings.language != 0;
    ui::SetCtrlAttribute(g, graph, ui::ATTR_XNAME, std::string(german ? kXAxisNameGerman : kXAxisName));
    ui::ClearListCtrl(panels.mainPanel, mainpanel::kLegend);
    for (size_t i = 0; i < view.legendRows.size(); ++i)
        ui::InsertListItem(panels.mainPanel, mainpanel::kLegend, -1, view.legendRows[i], static_cast<int>(i));

    ui::SetAxisScalingMode(g, graph, ui::VAL_XAXIS, ui::VAL_MANUAL, view.xMin, view.xMax);
    ui::SetAxisScalingMode(g, graph, ui::VAL_LEFT_YAXIS, ui::VAL_AUTOSCALE, 0, 0);
    int mode = 0;
    double xMin = 0, xMax = 0;
    // The range is read back after it is set, so the band rectangle spans exactly the X axis the
    // graph uses, from edge to edge.
    ui::GetAxisScalingMode(g, graph, ui::VAL_XAXIS, mode, xMin, xMax);
    ui::PlotRectangle(g, graph, xMin, view.bandLow, xMax, view.bandHigh, kBandColour, kBandColour);
    ui::SetCtrlAttribute(g, graph, ui::ATTR_LABEL_TEXT, view.title);

    // Only recordList is moved out of view; view.points stays intact for the loop below.
    s.analysis.recordList = std::move(view.recordList);
    std::vector<double> t, u[3];
    for (const DipCurveRecord& p : view.points) {
        t.push_back(p.t);
        u[0].push_back(p.U1);
        u[1].push_back(p.U2);
        u[2].push_back(p.U3);
    }
    for (int phase = 0; phase < 3; ++phase) {
        ui::PlotStyle style;
        style.color = kPhaseColours[phase];
        style.plotStyle = ui::VAL_THIN_LINE;
        style.pointStyle = ui::VAL_NO_POINT;
        style.lineStyle = ui::VAL_SOLID;
        style.pointFrequency = 1;
        // All three phases share the same time vector t, with one plot per phase in its own
        // colour.
        ui::PlotXY(g, graph, t.data(), u[phase].data(), t.size(), style);
    }
}

}  // namespace viewer
