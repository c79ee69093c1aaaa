/*
 * Shows the dips evaluation of a project. The dips panel is raised as a localized popup,
 * AnalyseDips runs over the project, and each resulting row goes into both the panel's table and
 * the main event list. A reference voltage or dip threshold from the evaluation overwrites the
 * stored value and the analysis panel's field. The handles of the two scatter plots are kept in
 * the evaluation state for the callbacks.
 */
#include "viewer/results/dips_panel.h"

#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// One scatter plot of solid circles; 0 when there is no point.
int plotPoints(int panel, const std::vector<ScatterPoint>& points, int colour) {
    // The callbacks treat a handle of 0 as no plot, so a failed PlotXY is also turned into 0.
    if (points.empty()) return 0;
    std::vector<double> x, y;
    for (const ScatterPoint& p : points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    ui::PlotStyle style;
    style.color = colour;
    style.plotStyle = ui::VAL_SCATTER;
    style.pointStyle = ui::VAL_SOLID_CIRCLE;
    style.lineStyle = ui::VAL_SOLID;
    style.pointFrequency = 1;
    const int plot = ui::PlotXY(panel, dipspanel::kGraph, x.data(), y.data(), x.size(), style);
    return plot > 0 ? plot : 0;
}

}  // namespace

DipsEvaluation presentDips(const std::string& projectPath) {
    ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    EvaluationState& e = evaluationState();
    const LanguageState& l = s.languageState;
    const int panel = panels.dipsPanel;
    ui::InstallPopup(panel);
    ui::LocalizePanel(panel, l.labelFile());
    int top = 0, left = 0, height = 0, width = 0;
    // Only the width is used: it lets each row format its label to fit the table.
    ui::GetCtrlBoundingRect(panel, dipspanel::kTable, top, left, height, width);
    ui::ClearListCtrl(panel, dipspanel::kTable);

    DipsEvaluation result = AnalyseDips(projectPath);
    for (const DipRow& row : result.rows) {
        ui::InsertListItem(panel, dipspanel::kTable, -1, row.dipsPanelLabel(width), row.number);
        ui::InsertListItem(panels.mainPanel, mainpanel::kEventList, -1, row.mainListLabel(), row.number);
        int n = 0;
        ui::GetNumListItems(panel, dipspanel::kTable, n);
        // Selecting the newest row and processing draw events after each insert makes the table
        // visibly follow the evaluation as it runs.
        ui::SetCtrlIndex(panel, dipspanel::kTable, n - 1);
        ui::ProcessDrawEvents();
    }
    // Only values the evaluation supplied replace the stored ones; otherwise the previous
    // reference voltage and threshold stay.
    if (result.referenceVoltage) {
        s.project.referenceVoltage = *result.referenceVoltage;
        ui::SetCtrlVal(panels.analysisPanel, analysispanel::kReferenceVoltage,
                       static_cast<double>(*result.referenceVoltage));
    }
    if (result.dipThreshold) {
        e.dipThreshold = *result.dipThreshold;
        ui::SetCtrlVal(panels.analysisPanel, analysispanel::kDipThreshold, static_cast<double>(*result.dipThreshold));
    }
    e.dipsPlot = plotPoints(panel, result.dipPoints, kDipColour);
    e.swellsPlot = plotPoints(panel, result.swellPoints, kSwellColour);
    return result;
}

}  // namespace viewer
