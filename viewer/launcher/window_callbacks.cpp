// The overview of the analysis panel: the window read-out, zoom and restore.
#include <algorithm>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "shared/time_text.h"
#include "viewer/launcher/launcher_callbacks.h"
#include "viewer/launcher/overview_cursors.h"
#include "viewer/launcher/window_readout.h"
#include "viewer/open/overview_graph.h"
#include "viewer/open/part_count_progress.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/project/time_overview.h"
#include "viewer/state/viewer_state.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer {
namespace {

constexpr int kWindowBarColour = 0xFF0000;

}  // namespace

// Runs on commit and on value change, so the read-out follows the cursors as they move. Every plot
// on the overview is deleted before the window bar is drawn, so only one bar is ever shown.
int cbValGraph(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT && event != ui::EVENT_VAL_CHANGED) return 0;
    ViewerState& s = viewerState();
    const WindowRecords w = overviewWindow(panel);
    ui::DeleteGraphPlot(panel, analysispanel::kOverview, -1);
    ui::PlotRectangle(panel, analysispanel::kOverview, w.first, -1, w.last, 0, kWindowBarColour, kWindowBarColour);

    const WindowReadout r = readWindow(s.project.projectPath, s.project.recordsPerFile, w);
    // The current record changes only when the window's first record was read; the range counters
    // and seconds are always overwritten.
    if (r.firstFound) s.project.currentRecord = r.firstRecord;
    s.analysis.rangeStartCounter = r.startCounter;
    s.analysis.rangeEndCounter = r.endCounter;
    s.analysis.rangeSeconds = r.seconds;
    const kd::CycleHeader& first = r.firstRecord.header;
    ui::SetCtrlVal(panel, analysispanel::kFirstTime, r.firstFound ? kd::LongRVT2Time(first.time) : "");
    ui::SetCtrlVal(panel, analysispanel::kFirstDate, r.firstFound ? kd::LongRVT2Date(first.date, '-') : "");
    ui::SetCtrlVal(panel, analysispanel::kLastTime, r.lastFound ? kd::LongRVT2Time(r.lastHeader.time) : "");
    ui::SetCtrlVal(panel, analysispanel::kLastDate, r.lastFound ? kd::LongRVT2Date(r.lastHeader.date, '-') : "");
    // The duration comes from the FLTR difference that readWindow computed, not from the first and
    // last dates and times.
    ui::SetCtrlVal(panel, analysispanel::kDuration, Float2Time(static_cast<float>(r.seconds)));
    return 0;
}

int cbTimeZoom(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ViewerState& s = viewerState();
    const WindowRecords w = overviewWindow(panel);
    // The time axis is built from the limits read back from the graph after the manual range is
    // set, not from w directly.
    ui::SetAxisScalingMode(panel, analysispanel::kOverview, ui::VAL_XAXIS, ui::VAL_MANUAL, w.first, w.last);
    int mode = 0;
    double xMin = 0, xMax = 0;
    ui::GetAxisScalingMode(panel, analysispanel::kOverview, ui::VAL_XAXIS, mode, xMin, xMax);
    showTimeAxis(panel, analysispanel::kOverview,
                 CalculateTimeAxis(s.project.projectPath, 0, s.project.recordsPerFile, xMin, xMax));
    coverWholeOverview(panel);
    return 0;
}

int cbTimeRestore(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ViewerState& s = viewerState();
    {
        // The block scopes the counting progress so it ends before the overview is covered again;
        // its wait() result is passed into the axis calculation.
        PartCountProgress counting(s.project.recordsPerFile.size(), s.languageState.language);
        showTimeAxis(panel, analysispanel::kOverview,
                     CalculateTimeAxis(s.project.projectPath, 1, s.project.recordsPerFile, 0, 0, counting.wait()));
    }
    coverWholeOverview(panel);
    return 0;
}

}  // namespace viewer
