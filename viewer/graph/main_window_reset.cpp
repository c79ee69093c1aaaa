#include "viewer/graph/main_window_reset.h"

#include <string>

#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {

namespace {

void emptyMainWindow() {
    ViewerState& s = viewerState();
    const int main = mainPanel();
    ui::fireCtrlEvent(main, mainpanel::kRestore, ui::EVENT_COMMIT);
    ui::ClearListCtrl(main, mainpanel::kEventList);
    for (int toggle : {mainpanel::kRedCursor, mainpanel::kBlackCursor}) {
        ui::SetCtrlVal(main, toggle, 0);
        ui::fireCtrlEvent(main, toggle, ui::EVENT_COMMIT);
    }
    lst::ListDispose(s.analysis.recordList);
    for (int list : {mainpanel::kPlotItems, mainpanel::kLegend, mainpanel::kCombineFirst, mainpanel::kCombineSecond,
                     mainpanel::kRatedList})
        ui::ClearListCtrl(main, list);
    const int gp = graphPanel();
    ui::DeleteGraphPlot(gp, kMainGraph, -1);
    PlotItemState& items = s.plotItems;
    for (int& handle : items.plotItemPlot) handle = 0;
    items.preTriggerPlot = 0;
    // What was said about the curves goes with them: the time labels, the
    // range a zoom left (an autoscaled axis without curves shows no labels),
    // the title, the axis names and the cursors' read-outs.
    ui::ClearAxisItems(gp, kMainGraph, ui::VAL_XAXIS);
    setAutoscale(ui::VAL_XAXIS);
    setAutoscale(ui::VAL_LEFT_YAXIS);
    setYLabelScaling(false);
    for (int attribute : {ui::ATTR_LABEL_TEXT, ui::ATTR_XNAME, ui::ATTR_YNAME})
        ui::SetCtrlAttribute(gp, kMainGraph, attribute, std::string());
    for (int readout : {mainpanel::kRedX, mainpanel::kRedY, mainpanel::kBlackX, mainpanel::kBlackY, mainpanel::kDeltaX,
                        mainpanel::kDeltaY})
        ui::SetCtrlVal(main, readout, std::string());
    // The next curves start as a plain time plot, the one plot kind every
    // analysis draws; a histogram or combination chosen before would name
    // and scale the next analysis's axes for a plot it does not show.
    ui::SetCtrlVal(main, mainpanel::kPlotKind, PlotTime);
    ui::SetCtrlVal(main, mainpanel::kRatedPlot, 0);
    ui::SetCtrlAttribute(main, mainpanel::kRatedList, ui::ATTR_VISIBLE, 0);
    setDimmed(main, {mainpanel::kCombineFirst, mainpanel::kCombineSecond, mainpanel::kCombineOperation}, 1);
}

}  // namespace

void resetMainWindow() {
    emptyMainWindow();
    setDimmed(mainPanel(),
              {mainpanel::kLegend, mainpanel::kPlotKind, mainpanel::kGraph, mainpanel::kRedCursor,
               mainpanel::kBlackCursor, mainpanel::kRubberBand, mainpanel::kRestore},
              1);
}

void forgetShownProject() {
    emptyMainWindow();
    for (int& checked : viewerState().plotItems.plotItemSelected) checked = 0;
    setDimmed(mainPanel(),
              {mainpanel::kFirstEvent, mainpanel::kBackEvent, mainpanel::kForwardEvent, mainpanel::kLastEvent,
               mainpanel::kEventList},
              1);
}

}  // namespace viewer::graph
