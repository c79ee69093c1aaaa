#include "viewer/graph/time_axis.h"

#include <optional>
#include <string>

#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "shared/time_text.h"
#include "viewer/dips/dip_view.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/graph/time_axis_layout.h"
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
            // Times alone would read as running backwards where the day
            // changes: the first label of each new day shows its date.
            std::optional<int32_t> previousDate;
            for (int p : labelPositions(l)) {
                const auto t = recordTime(a.recordList, p);
                if (!t) break;
                const bool dated = withDate != 0 || (previousDate && *previousDate != t->date);
                ui::InsertAxisItem(gp, kMainGraph, ui::VAL_XAXIS, -1,
                                   timeAxisLabel(t->date, t->time, l.secPerDiv, dated), p - 1);
                previousDate = t->date;
            }
            nameClockAxis();
            ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_XDIVISIONS, l.divisions);
        }
    }
    const int main = mainPanel();
    for (int c : {mainpanel::kRedCursor, mainpanel::kBlackCursor, mainpanel::kDifference})
        ui::fireCtrlEvent(main, c, ui::EVENT_COMMIT);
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
    const CustomAxisGrid g = customAxisGrid(xmin, xmax, ymin, ymax, rows, recordsPerLabel);
    for (double y : g.horizontalY) ui::PlotLine(panel, control, xmin, y, xmax, y, colour);
    for (size_t i = 0; i < g.verticalX.size(); ++i) {
        const double x = g.verticalX[i];
        ui::PlotLine(panel, control, x, ymin, x, ymax, colour);
        if (withLabels != 1) continue;
        if (const auto t = recordTime(list, g.labelPositions[i]))
            ui::InsertAxisItem(
                panel, control, ui::VAL_XAXIS, -1,
                fmt::Fmt("%s %s", kd::LongRVT2Date(t->date, kd::kViewerDateSeparator), kd::LongRVT2Time(t->time)), x);
    }
    return 0;
}

}  // namespace viewer::graph
