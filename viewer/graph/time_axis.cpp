#include "viewer/graph/time_axis.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "viewer/dips/dip_view.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/graph/time_axis_layout.h"
#include "viewer/graph/time_ticks.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// A clock axis is not named in seconds, as the dip view names its own.
void nameClockAxis() {
    std::string name;
    ui::GetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_XNAME, name);
    if (name == kXAxisName || name == kXAxisNameGerman)
        ui::SetCtrlAttribute(graphPanel(), kMainGraph, ui::ATTR_XNAME, timeXName(germanTexts()));
}

struct TimeTickSpan {
    std::vector<TimeTick> ticks;  // X in units of the graph
    double step = 0;
};

// Ticks over the records first..last at a step that fits the graph's
// width; perRecord X units per record.
TimeTickSpan timeTickSpan(const lst::ListType& list, long first, long last, long perRecord, int panel, int control) {
    TimeTickSpan span;
    const auto secondsAt = [&](long p) -> std::optional<double> {
        if (const auto t = recordTime(list, p)) return recordSeconds(*t);
        return std::nullopt;
    };
    const auto from = secondsAt(first), to = secondsAt(last);
    if (!from || !to) return span;
    // Before the graph is first drawn its plot area is not known yet: most
    // of the control's width is.
    int area = 0, controlWidth = 0;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_PLOT_AREA_WIDTH, area);
    ui::GetCtrlAttribute(panel, control, ui::ATTR_WIDTH, controlWidth);
    span.step = timeTickStep(*to - *from, std::max(area, controlWidth * 4 / 5));
    span.ticks = timeTicks(secondsAt, first, last, span.step);
    for (TimeTick& t : span.ticks) t.x *= static_cast<double>(perRecord);
    return span;
}

void insertTimeLabels(int panel, int control, const TimeTickSpan& span, bool allDated) {
    const std::vector<std::string> texts = timeTickLabels(span.ticks, span.step, allDated);
    for (size_t i = 0; i < texts.size(); ++i)
        ui::InsertAxisItem(panel, control, ui::VAL_XAXIS, -1, texts[i], span.ticks[i].x);
}

}  // namespace

void SetXAxisMode(int mode, int withDate, int whole) {
    const AnalysisState& a = viewerState().analysis;
    const int gp = graphPanel();
    ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_XUSE_LABEL_STRINGS, mode);
    const AxisRange shown = axisRange(ui::VAL_XAXIS);
    if (mode == 0) {
        setAutoscale(ui::VAL_XAXIS);
    } else {
        int divisions = 0;
        ui::GetCtrlAttribute(gp, kMainGraph, ui::ATTR_XDIVISIONS, divisions);
        const int records = static_cast<int>(lst::ListNumItems(a.recordList));
        const TimeAxisLayout l =
            layoutTimeAxis(records, shown.min, shown.max, whole != 0, divisions, a.analysisResolution);
        if (l.valid) {
            if (l.setRange) ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, l.xmin, l.xmax);
            ui::ClearAxisItems(gp, kMainGraph, ui::VAL_XAXIS);
            const long last = std::min<long>(records, static_cast<long>(l.first) + l.count - 1);
            insertTimeLabels(gp, kMainGraph, timeTickSpan(a.recordList, l.first, last, 1, gp, kMainGraph),
                             withDate != 0);
            nameClockAxis();
            ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_XDIVISIONS, l.divisions);
        }
    }
    // The read-outs follow the new axis; the cursor a click moves stays the
    // one it was (the toggles' callbacks make the cursor they show active).
    const int main = mainPanel();
    int active = 0;
    ui::GetActiveGraphCursor(gp, kMainGraph, active);
    for (int c : {mainpanel::kRedCursor, mainpanel::kBlackCursor, mainpanel::kDifference})
        ui::fireCtrlEvent(main, c, ui::EVENT_COMMIT);
    if (active > 0) ui::SetActiveGraphCursor(gp, kMainGraph, active);
}

void ResizeAxis() {
    if (xShowsRecordTimes()) SetXAxisMode(1, dateWithTime(), 0);
}

int DrawCustomAxis(int panel, int control, int colour, int, int, int horizontalLines, int withLabels,
                   int recordsPerLabel) {
    const lst::ListType& list = viewerState().analysis.recordList;
    ui::SetCtrlAttribute(panel, control, ui::ATTR_XUSE_LABEL_STRINGS, withLabels);
    if (withLabels == 1) ui::ClearAxisItems(panel, control, ui::VAL_XAXIS);
    const int rows = horizontalLines < 1 ? 1 : horizontalLines;
    ui::SetCtrlAttribute(panel, control, ui::ATTR_YDIVISIONS, rows);
    int xMode = 0, yMode = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    ui::GetAxisRange(panel, control, xMode, xmin, xmax, yMode, ymin, ymax);
    // The grid is drawn to the ends of this range: fixed, it cannot grow
    // past the lines that mark it.
    ui::SetAxisRange(panel, control, ui::VAL_MANUAL, xmin, xmax, ui::VAL_MANUAL, ymin, ymax);
    const CustomAxisGrid g = customAxisGrid(ymin, ymax, rows);
    // The Y labels stand at the grid's own lines, so no second grid is drawn.
    ui::SetCtrlAttribute(panel, control, ui::ATTR_YUSE_LABEL_STRINGS, 1);
    ui::ClearAxisItems(panel, control, ui::VAL_LEFT_YAXIS);
    for (size_t i = 0; i < g.horizontalY.size(); ++i) {
        const double y = g.horizontalY[i];
        if (i > 0) ui::PlotLine(panel, control, xmin, y, xmax, y, colour);
        ui::InsertAxisItem(panel, control, ui::VAL_LEFT_YAXIS, -1, g.yTexts[i], y);
    }
    const long perRecord = recordsPerLabel < 1 ? 1 : recordsPerLabel;
    const long records = static_cast<long>(lst::ListNumItems(list));
    const long first = std::max(1L, static_cast<long>(std::floor(xmin / static_cast<double>(perRecord))) + 1);
    const long last = std::min(records, static_cast<long>(std::ceil(xmax / static_cast<double>(perRecord))) + 1);
    const TimeTickSpan ticks = timeTickSpan(list, first, last, perRecord, panel, control);
    for (const TimeTick& t : ticks.ticks)
        if (t.x > xmin && t.x <= xmax) ui::PlotLine(panel, control, t.x, ymin, t.x, ymax, colour);
    if (withLabels == 1) insertTimeLabels(panel, control, ticks, false);
    return 0;
}

}  // namespace viewer::graph
