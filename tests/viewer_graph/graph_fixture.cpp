/*
 * Starts the viewer headless for graph tests, gives the main panel's graph its data and plot
 * items, then drives and reads that panel through the ui layer. The constructor starts the viewer
 * with the host set to answer cancel, clears what the start left in the host, and selects flicker
 * analysis. After that, periodic or waveform replaces the analysis record list, and giveItems
 * fills the plot-item list. check, chooseKind, press and toggle then act on controls the way a
 * user would. The readers take values from the graph control kGraph, or from a snapshot of the
 * panel, so they see the state after the last callback has run.
 */
#include "tests/viewer_graph/graph_fixture.h"

#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "shared/datetime_words.h"
#include "viewer/app/start_viewer.h"
#include "viewer/launcher/plot_items.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/time/time_arithmetic.h"

namespace graphtest {

// startViewer must return 0. The host is cleared after the start so that later checks of the host,
// such as lastCall and the clipboard, see only what the test caused.
GraphTest::GraphTest() {
    host.answerCancel();
    EXPECT_EQ(viewer::startViewer(), 0);
    host.clear();
    viewer::viewerState().analysis.analysisKind = viewer::AnalysisFlicker;
}

int GraphTest::main() const { return viewer::viewerPanels().mainPanel; }

// Every record is dated 04-03-2024, and record j is timed 12:00:00 plus j × resolution seconds,
// truncated to a whole second. With resolution 1.0, record 600 is 12:10:00. With 0.5, record 3
// gives 1.5, truncated to 1 s.
void GraphTest::periodic(int n, float resolution, float (*value)(int c, int j)) {
    viewer::AnalysisState& a = viewer::viewerState().analysis;
    a.recordList = lst::ListCreate(sizeof(Record3));
    a.dataKind = 1;
    a.analysisResolution = resolution;
    const int32_t start = kd::makeTimeWord(12, 0, 0);
    for (int j = 0; j < n; ++j) {
        const int32_t seconds = static_cast<int32_t>(static_cast<float>(j) * resolution);
        Record3 r{kd::makeDateWord(2024, 3, 4), viewer::AddTime(start, seconds), {}};
        for (int c = 0; c < 3; ++c) r.v[c] = value(c, j);
        lst::ListInsert(a.recordList, r);
    }
}

// Each record holds its sample index as a float, first + j, and no time word. The sampling
// frequency is written to the project state, and the analysis kind is switched to waveform events.
void GraphTest::waveform(int n, int first, float samplingFrequency, float (*value)(int c, int j)) {
    viewer::ViewerState& s = viewer::viewerState();
    s.analysis.recordList = lst::ListCreate(sizeof(Sample3));
    s.analysis.dataKind = -1;
    s.analysis.analysisKind = viewer::AnalysisWaveformEvents;
    s.project.samplingFrequency = samplingFrequency;
    for (int j = 0; j < n; ++j) {
        Sample3 r{static_cast<float>(first + j), {}};
        for (int c = 0; c < 3; ++c) r.v[c] = value(c, j);
        lst::ListInsert(s.analysis.recordList, r);
    }
}

// The plot items are sized to the label count. Each label is appended at the end of the list with
// its index as its value, so item i is label i.
void GraphTest::giveItems(const std::vector<std::string>& labels) {
    viewer::allocatePlotItems(viewer::viewerState().plotItems, static_cast<int>(labels.size()));
    for (size_t i = 0; i < labels.size(); ++i)
        ui::InsertListItem(main(), viewer::mainpanel::kPlotItems, -1, labels[i], static_cast<int>(i));
}

// A failed ASSERT inside this void helper returns only from the helper. The calling test goes on,
// with the failure recorded.
void GraphTest::check(int item) { ASSERT_EQ(ui::userCheckItem(main(), viewer::mainpanel::kPlotItems, item), 0); }

// The ring is clicked by index, so the kind's value is mapped to its index first. A kind the ring
// lacks fails the lookup.
void GraphTest::chooseKind(int kind) {
    int index = -1;
    ASSERT_EQ(ui::GetIndexFromValue(main(), viewer::mainpanel::kPlotKind, index, kind), 0);
    ASSERT_EQ(ui::userClickItem(main(), viewer::mainpanel::kPlotKind, index), 0);
}

// Calls the control's callback directly with a commit event. The callback's result is not checked.
void GraphTest::press(int control) {
    int result = 0;
    ui::CallCtrlCallback(main(), control, ui::EVENT_COMMIT, 0, 0, &result);
}

// The value is set before the commit, so the callback runs with the control already in its new
// state, as after a user's click.
void GraphTest::toggle(int control, int on) {
    ui::SetCtrlVal(main(), control, on);
    press(control);
}

// Only Y and XY plots are kept. Rectangles such as the rubber band and grid lines are left out,
// and the snapshot's order is kept.
std::vector<int> GraphTest::plots() {
    std::vector<int> data;
    const auto p = ui::snapshotPanel(main());
    for (const auto& plot : p->controls.at(kGraph).graph.plots)
        if (plot.kind == ui::PlotKind::Y || plot.kind == ui::PlotKind::XY) data.push_back(plot.handle);
    return data;
}

// Reads both arrays of the plot and returns only Y; xs below does the same for X.
std::vector<double> GraphTest::ys(int plot) {
    std::vector<double> x, y;
    ui::GetPlotData(main(), kGraph, plot, x, y);
    return y;
}

std::vector<double> GraphTest::xs(int plot) {
    std::vector<double> x, y;
    ui::GetPlotData(main(), kGraph, plot, x, y);
    return x;
}

std::string GraphTest::text(int control) {
    std::string s;
    ui::GetCtrlVal(main(), control, s);
    return s;
}

std::string GraphTest::graphText(int attribute) {
    std::string s;
    ui::GetCtrlAttribute(main(), kGraph, attribute, s);
    return s;
}

// Starts at -1, so a read that writes nothing stands apart from 0 and 1.
int GraphTest::dimmed(int control) {
    int d = -1;
    ui::GetCtrlAttribute(main(), control, ui::ATTR_DIMMED, d);
    return d;
}

int GraphTest::intValueOf(int control) {
    int v = -1;
    ui::GetCtrlVal(main(), control, v);
    return v;
}

// Sized from the item count, then filled label by label in list order.
std::vector<std::string> GraphTest::rows(int control) {
    int n = 0;
    ui::GetNumListItems(main(), control, n);
    std::vector<std::string> labels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ui::GetLabelFromIndex(main(), control, i, labels[static_cast<size_t>(i)]);
    return labels;
}

// Mode, minimum and maximum of the given axis, as the graph reports them.
GraphTest::Range GraphTest::axis(int which) {
    Range r{};
    ui::GetAxisScalingMode(main(), kGraph, which, r.mode, r.min, r.max);
    return r;
}

// Label text and position pairs from the X axis of a panel snapshot, in the snapshot's order.
std::vector<std::pair<std::string, double>> GraphTest::xLabels() {
    std::vector<std::pair<std::string, double>> labels;
    const auto panel = ui::snapshotPanel(main());
    for (const auto& l : panel->controls.at(kGraph).graph.x.labels) labels.emplace_back(l.text, l.value);
    return labels;
}

}  // namespace graphtest
