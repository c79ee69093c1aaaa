// The main graph's plot engine over a week of 1-s records (604,800 records
// of three values) on the headless panel model: time plots with the time
// axis, histograms, the rated plot, a combination and a cursor moved to a
// plot's maximum.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "shared/datetime_words.h"
#include "viewer/app/start_viewer.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/plot_engine.h"
#include "viewer/launcher/plot_items.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/time/time_arithmetic.h"

namespace {

using namespace viewer;

// One record per second for seven days: 604,800.
constexpr int kRecords = 7 * 86400;

// One list item: the date and time words, then one value for each of the three plot items.
struct Record3 {
    int32_t date, time;
    float v[3];
};

// The viewer's panels with a week of records and three checked items.
struct Week {
    // startViewer runs before the state is filled, because the panels and viewerState come from
    // it; the list then holds the week that the plots read.
    Week() {
        ui::resetModel();
        startViewer();
        ViewerState& s = viewerState();
        s.analysis.analysisKind = AnalysisFlicker;
        s.analysis.dataKind = 1;
        s.analysis.analysisResolution = 1.0f;
        s.analysis.recordList = lst::ListCreate(sizeof(Record3));
        lst::ListPreAllocate(s.analysis.recordList, kRecords);
        for (int j = 0; j < kRecords; ++j) {
            const int day = j / 86400, second = j % 86400;
            Record3 r{
                kd::makeDateWord(2024, 3, 4 + day), kd::makeTimeWord(second / 3600, second / 60 % 60, second % 60), {}};
            // Each channel is 230 V plus a 10-V sine shifted by c radians, so the three items
            // differ.
            for (int c = 0; c < 3; ++c) r.v[c] = static_cast<float>(230 + 10 * std::sin(j * 1e-3 + c));
            lst::ListInsert(s.analysis.recordList, r);
        }
        // Room for the three items that the loop below inserts, checks and plots.
        allocatePlotItems(s.plotItems, 3);
        const int main = viewerPanels().mainPanel;
        for (int i = 0; i < 3; ++i) {
            ui::InsertListItem(main, mainpanel::kPlotItems, -1, "U" + std::to_string(i + 1) + " / V", i);
            ui::CheckListItem(main, mainpanel::kPlotItems, i, 1);
            s.plotItems.plotItemSelected[static_cast<size_t>(i)] = 1;
            // Plotted only after the item is in the list control, checked there and marked
            // selected in the state.
            graph::Prepare_and_Plot(i);
        }
    }
    // Calls the main panel's callback directly, as a user event would, and discards its result.
    void fire(int control, int event) {
        int result = 0;
        ui::CallCtrlCallback(viewerPanels().mainPanel, control, event, 0, 0, &result);
    }
};

// Made once on first use and shared, so later benchmarks find the panels as earlier ones left
// them.
Week& week() {
    static Week w;
    return w;
}

// Turns the kind value into its index in the plot kind control, selects that index and fires the
// change the control would send.
void chooseKind(int kind) {
    const int main = viewerPanels().mainPanel;
    int index = 0;
    ui::GetIndexFromValue(main, mainpanel::kPlotKind, index, kind);
    ui::SetCtrlIndex(main, mainpanel::kPlotKind, index);
    week().fire(mainpanel::kPlotKind, ui::EVENT_VAL_CHANGED);
}

void BM_TimePlotOfThreeItems(benchmark::State& state) {
    week();
    for (auto _ : state) chooseKind(graph::PlotTime);
    // Each iteration replots three items of 604,800 records, which is 1,814,400 items.
    state.SetItemsProcessed(state.iterations() * 3 * kRecords);
}
BENCHMARK(BM_TimePlotOfThreeItems)->Unit(benchmark::kMillisecond);

void BM_HistogramsOfThreeItems(benchmark::State& state) {
    week();
    for (auto _ : state) chooseKind(graph::PlotHistogram);
    // Back to time plots outside the timing, so later benchmarks start from them.
    chooseKind(graph::PlotTime);
    state.SetItemsProcessed(state.iterations() * 3 * kRecords);
}
BENCHMARK(BM_HistogramsOfThreeItems)->Unit(benchmark::kMillisecond);

// Each iteration switches the rated plot on and then off, so it ends off.
void BM_RatedPlotOnAndOff(benchmark::State& state) {
    Week& w = week();
    const int main = viewerPanels().mainPanel;
    for (auto _ : state) {
        ui::SetCtrlVal(main, mainpanel::kRatedPlot, 1);
        w.fire(mainpanel::kRatedPlot, ui::EVENT_COMMIT);
        ui::SetCtrlVal(main, mainpanel::kRatedPlot, 0);
        w.fire(mainpanel::kRatedPlot, ui::EVENT_COMMIT);
    }
}
BENCHMARK(BM_RatedPlotOnAndOff)->Unit(benchmark::kMillisecond);

void BM_CombinedSum(benchmark::State& state) {
    week();
    for (auto _ : state) graph::DrawCombinedPlot(0, 1, graph::CombineSum);
    // As after the histograms, the time plots are restored outside the timing.
    chooseKind(graph::PlotTime);
}
BENCHMARK(BM_CombinedSum)->Unit(benchmark::kMillisecond);

void BM_RedCursorToMaximum(benchmark::State& state) {
    Week& w = week();
    const int main = viewerPanels().mainPanel;
    // The red cursor is switched on once, outside the loop, so only its move to the maximum is
    // timed.
    ui::SetCtrlVal(main, mainpanel::kRedCursor, 1);
    w.fire(mainpanel::kRedCursor, ui::EVENT_COMMIT);
    for (auto _ : state) w.fire(mainpanel::kRedMax, ui::EVENT_COMMIT);
}
BENCHMARK(BM_RedCursorToMaximum)->Unit(benchmark::kMillisecond);

}  // namespace
