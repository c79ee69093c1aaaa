// Zoom modes with their two cursors, the zoom command, the rubber band's
// toggle and the restore of the unzoomed graph.
#include <cmath>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "viewer/graph/cursor_styles.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/rubber_band.h"
#include "viewer/graph/time_axis.h"
#include "viewer/graph/zoom_geometry.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// Shared by the three zoom mode toggles. Switching one on clears the other two, so these callbacks
// leave at most one mode set. Switching it off hides the zoom cursors. Every event returns 0.
int zoomMode(int panel, int control, int event, int mode, int otherA, int otherB) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (ui::ctrlInt(panel, control)) {
        ui::SetCtrlVal(panel, otherA, 0);
        ui::SetCtrlVal(panel, otherB, 0);
        SwitchZoomCursors(mode);
    } else {
        SwitchZoomCursors(ZoomOff);
    }
    return 0;
}

// Writing a cursor's own position back makes it follow the axis range that has just been set.
void putCursor(int gp, int cursor, double x, double y) { ui::SetGraphCursor(gp, kMainGraph, cursor, x, y); }

// Sets cursors again to where they are, so that they follow a new range.
void resetCursors(int gp, std::initializer_list<int> cursors) {
    for (int c : cursors) {
        double x = 0, y = 0;
        ui::GetGraphCursor(gp, kMainGraph, c, x, y);
        putCursor(gp, c, x, y);
    }
}

}  // namespace

int cbZoomX(int panel, int control, int event, void*, int, int) {
    return zoomMode(panel, control, event, ZoomX, mainpanel::kZoomY, mainpanel::kZoomXY);
}

int cbZoomY(int panel, int control, int event, void*, int, int) {
    return zoomMode(panel, control, event, ZoomY, mainpanel::kZoomX, mainpanel::kZoomXY);
}

int cbZoomXY(int panel, int control, int event, void*, int, int) {
    return zoomMode(panel, control, event, ZoomXY, mainpanel::kZoomX, mainpanel::kZoomY);
}

// Zooms to the rectangle between the two zoom cursors, on the axes that the active mode names.
int cbZoom(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    GraphAxisState& g = viewerState().graphAxis;
    const int main = mainPanel(), gp = graphPanel();
    const bool zx = ui::ctrlInt(main, mainpanel::kZoomX) != 0;
    const bool zy = ui::ctrlInt(main, mainpanel::kZoomY) != 0;
    const bool zxy = ui::ctrlInt(main, mainpanel::kZoomXY) != 0;
    // Without a zoom mode the zoom cursors are not shown and bound nothing.
    if (!zx && !zy && !zxy) return 0;
    // The unzoomed range is saved only on the first zoom, so zooming again does not overwrite what
    // a restore goes back to.
    if (!g.graphZoomed) {
        const AxisRange x = axisRange(ui::VAL_XAXIS), y = axisRange(ui::VAL_LEFT_YAXIS);
        g.savedXMin = x.min;
        g.savedXMax = x.max;
        g.savedYMin = y.min;
        g.savedYMax = y.max;
    }
    g.graphZoomed = 1;
    double x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    ui::GetGraphCursor(gp, kMainGraph, FirstZoomCursor, x3, y3);
    ui::GetGraphCursor(gp, kMainGraph, SecondZoomCursor, x4, y4);
    // The cursors may stand in either order.
    const Range rx = ordered(x3, x4), ry = ordered(y3, y4);
    // X is checked before Y and XY, but zoomMode leaves only one of them set.
    if (zx) {
        ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, rx.min, rx.max);
        const AxisRange x = axisRange(ui::VAL_XAXIS), y = axisRange(ui::VAL_LEFT_YAXIS);
        // After an X zoom the zoom cursors move to the corners of the new visible range.
        putCursor(gp, FirstZoomCursor, x.min, y.min);
        putCursor(gp, SecondZoomCursor, x.max, y.max);
        resetCursors(gp, {RedCursor, BlackCursor});
        // The X range changed, so time labels are laid out again; a Y-only zoom skips this.
        ResizeAxis();
    } else if (zy) {
        ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, ry.min, ry.max);
        resetCursors(gp, {FirstZoomCursor, SecondZoomCursor});
    } else {
        ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, rx.min, rx.max);
        ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, ry.min, ry.max);
        resetCursors(gp, {FirstZoomCursor, SecondZoomCursor});
        ResizeAxis();
    }
    return 0;
}

// Does nothing unless a zoom is in force.
int cbRestore(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    GraphAxisState& g = viewerState().graphAxis;
    if (!g.graphZoomed) return 0;
    const int main = mainPanel();
    const bool times = xShowsRecordTimes();
    // With record times the X axis is not autoscaled: SetXAxisMode with whole 1 gives it a manual
    // range over the whole list below.
    if (!times) setAutoscale(ui::VAL_XAXIS);
    setAutoscale(ui::VAL_LEFT_YAXIS);
    SwitchZoomCursors(ZoomOff);
    for (int t : {mainpanel::kZoomX, mainpanel::kZoomY, mainpanel::kZoomXY}) ui::SetCtrlVal(main, t, 0);
    // The rated plot toggle is undimmed only for a time plot; rubberBandRelease dims it when it is
    // off.
    if (ui::ctrlInt(main, mainpanel::kPlotKind) == PlotTime) setDimmed(main, {mainpanel::kRatedPlot}, 0);
    if (times) SetXAxisMode(1, dateWithTime(), 1);
    const AxisRange y = axisRange(ui::VAL_LEFT_YAXIS);
    // Example: an autoscaled range 0..2500 gives log10 3.4, truncated to 3; a range of 0.05 gives
    // -1.
    if (y.autoscale && y.max > y.min)
        setYLabelScaling(true, static_cast<int>(std::trunc(std::log10(y.max - y.min))));
    else
        setYLabelScaling(false);
    g.graphZoomed = 0;
    return 0;
}

// Reacts to value changes rather than commits. Arming notes the cursors' places before any drag,
// so rubberBandRelease can put them back. Disarming only restores the mouse cursor.
int cbZoomNew(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const bool armed = ui::ctrlInt(panel, control) != 0;
    ui::SetMouseCursor(armed ? ui::VAL_CROSS_HAIR_CURSOR : ui::VAL_DEFAULT_CURSOR);
    if (armed) armRubberBand(graphPanel(), kMainGraph);
    return 0;
}

}  // namespace viewer::graph
