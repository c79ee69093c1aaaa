#include "viewer/graph/rubber_band.h"

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/graph.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/time_axis.h"
#include "viewer/graph/zoom_geometry.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

constexpr int kBandLineStyle = 1;

Range shownRange(int panel, int control, int axis) {
    int mode = 0;
    double min = 0, max = 0;
    ui::GetAxisScalingMode(panel, control, axis, mode, min, max);
    return ordered(min, max);
}

constexpr int kCursors = 4;

// Puts every cursor back where the band found it, on the same point of the
// same plot where it snaps to one.
void putBackCursors(int panel, int control) {
    const GraphAxisState& g = viewerState().graphAxis;
    for (int c = 1; c <= kCursors; ++c) {
        const GraphAxisState::CursorPlace& at = g.bandCursors[static_cast<size_t>(c - 1)];
        if (at.plot <= 0 || ui::SetGraphCursorIndex(panel, control, c, at.plot, at.pointIndex) < 0)
            ui::SetGraphCursor(panel, control, c, at.x, at.y);
    }
    if (g.bandActiveCursor > 0) ui::SetActiveGraphCursor(panel, control, g.bandActiveCursor);
}

}  // namespace

void armRubberBand(int panel, int control) {
    GraphAxisState& g = viewerState().graphAxis;
    for (int c = 1; c <= kCursors; ++c) {
        GraphAxisState::CursorPlace& at = g.bandCursors[static_cast<size_t>(c - 1)];
        at = {};
        ui::GetGraphCursor(panel, control, c, at.x, at.y);
        int mode = ui::VAL_FREE_FORM;
        ui::GetCursorAttribute(panel, control, c, ui::ATTR_CURSOR_MODE, mode);
        if (mode == ui::VAL_SNAP_TO_POINT) ui::GetGraphCursorIndex(panel, control, c, at.plot, at.pointIndex);
    }
    g.bandActiveCursor = 0;
    ui::GetActiveGraphCursor(panel, control, g.bandActiveCursor);
}

void rubberBandDrag(int panel, int control) {
    GraphAxisState& g = viewerState().graphAxis;
    ui::SetMouseCursor(ui::VAL_DRAG_CURSOR);
    int mx = 0, my = 0, left = 0, right = 0;
    ui::GetRelativeMouseState(panel, control, mx, my, left, right);
    PlotArea area;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_PLOT_AREA_LEFT, area.left);
    ui::GetCtrlAttribute(panel, control, ui::ATTR_PLOT_AREA_TOP, area.top);
    ui::GetCtrlAttribute(panel, control, ui::ATTR_PLOT_AREA_WIDTH, area.width);
    ui::GetCtrlAttribute(panel, control, ui::ATTR_PLOT_AREA_HEIGHT, area.height);
    const GraphPoint end = mouseToGraph(mx, my, area, shownRange(panel, control, ui::VAL_XAXIS),
                                        shownRange(panel, control, ui::VAL_LEFT_YAXIS));
    g.rubberBandEndX = end.x;
    g.rubberBandEndY = end.y;
    if (!g.rubberBandStarted) {
        g.rubberBandStartX = end.x;
        g.rubberBandStartY = end.y;
        g.rubberBandStarted = 1;
        // The band is a plot of the graph: an autoscaled axis would grow
        // around it and move what lies under the mouse while it is drawn.
        ui::SetAxisScalingMode(panel, control, ui::VAL_XAXIS, ui::VAL_LOCK, 0, 0);
        ui::SetAxisScalingMode(panel, control, ui::VAL_LEFT_YAXIS, ui::VAL_LOCK, 0, 0);
    } else if (g.rubberBandPlot > 0) {
        ui::DeleteGraphPlot(panel, control, g.rubberBandPlot);
    }
    g.rubberBandPlot = ui::PlotRectangle(panel, control, g.rubberBandStartX, g.rubberBandStartY, g.rubberBandEndX,
                                         g.rubberBandEndY, 0x000000, ui::VAL_TRANSPARENT);
    if (g.rubberBandPlot > 0)
        ui::SetPlotAttribute(panel, control, g.rubberBandPlot, ui::ATTR_LINE_STYLE, kBandLineStyle);
}

void rubberBandRelease(int panel, int control) {
    GraphAxisState& g = viewerState().graphAxis;
    ui::SetMouseCursor(ui::VAL_DEFAULT_CURSOR);
    ui::SetCtrlVal(panel, mainpanel::kRubberBand, 0);
    const bool drawn = g.rubberBandStarted != 0;
    g.rubberBandStarted = 0;
    if (g.rubberBandPlot > 0) ui::DeleteGraphPlot(panel, control, g.rubberBandPlot);
    g.rubberBandPlot = 0;
    // A release without a drag has no rectangle: the corners are those of an earlier band.
    if (!drawn) return;
    // The drag moved the active cursor along; a zoom leaves the cursors,
    // and so their read-outs, where the user put them.
    putBackCursors(panel, control);
    const Range x = ordered(g.rubberBandStartX, g.rubberBandEndX);
    const Range y = ordered(g.rubberBandStartY, g.rubberBandEndY);
    // A click without a drag spans nothing to zoom to.
    if (!(x.max > x.min) || !(y.max > y.min)) return;
    ui::SetAxisScalingMode(panel, control, ui::VAL_XAXIS, ui::VAL_MANUAL, x.min, x.max);
    ui::SetAxisScalingMode(panel, control, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, y.min, y.max);
    ResizeAxis();
    setYLabelScaling(false);
    g.graphZoomed = 1;
    if (!ui::ctrlInt(mainPanel(), mainpanel::kRatedPlot)) setDimmed(mainPanel(), {mainpanel::kRatedPlot}, 1);
}

}  // namespace viewer::graph
