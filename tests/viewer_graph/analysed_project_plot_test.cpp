// A generated project opened and analysed through the analysis panel, then
// plotted from the quantity list: the time axis and the cursor read-outs
// show the prepared records' own times.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/graph_attributes.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "shared/time_text.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/generated_project.h"
#include "viewer/app/start_viewer.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/open/load_project.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace graphtest {
namespace {

using namespace viewer;

using AnalysedProjectPlot = kdtest::HeadlessViewerTest<>;

TEST_F(AnalysedProjectPlot, AFlickerAnalysisPlotsWithRecordTimesOnItsAxis) {
    sim::GeneratorOptions options;
    options.storageInterval = 1.0f;
    // Generates one hour of data at a 1 s storage interval in the temporary folder.
    const std::string header = kdtest::generatedProject(tmp.path(), 1, "normal", options);
    // The path is queued before startViewer so that the open dialog shown at startup receives this
    // header. host.clear then drops what startup recorded, so later checks see only this test's
    // calls.
    host.answerPath(header);
    ASSERT_EQ(startViewer(), 0);
    host.clear();

    const int analysis = viewerPanels().analysisPanel, main = viewerPanels().mainPanel;
    double xmin = 0, xmax = 0;
    int mode = 0;
    // Only xmax is used from the overview's X range, so cursor 2 lands one unit before the end and
    // the window covers nearly the whole recording.
    ui::GetAxisScalingMode(analysis, analysispanel::kOverview, ui::VAL_XAXIS, mode, xmin, xmax);
    ui::SetGraphCursor(analysis, analysispanel::kOverview, 1, 0, 0);
    ui::SetGraphCursor(analysis, analysispanel::kOverview, 2, xmax - 1, 0);
    // Committing the overview passes both cursor positions to its callback, which takes them as
    // the analysis window.
    fire(analysis, analysispanel::kOverview, ui::EVENT_COMMIT);
    ui::SetCtrlVal(analysis, analysispanel::kAnalysisKind, AnalysisFlicker);
    // SetCtrlVal is followed by a fired EVENT_VAL_CHANGED so that the panel reacts as it would to
    // a choice made by the user.
    fire(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    // Index 0 picks the first entry of the resolution list.
    ui::SetCtrlIndex(analysis, analysispanel::kResolution, 0);
    // fire returns the callback's result, and the test requires 0 before it reads anything the
    // analysis produced.
    ASSERT_EQ(fire(analysis, analysispanel::kStart, ui::EVENT_COMMIT), 0);

    const AnalysisState& a = viewerState().analysis;
    // n is the number of prepared records. The point-count check below expects one plotted point
    // per record.
    const long n = static_cast<long>(lst::ListNumItems(a.recordList));
    ASSERT_GT(n, 10);
    int items = 0;
    ui::GetNumListItems(main, mainpanel::kPlotItems, items);
    ASSERT_GT(items, 0);
    // Checking item 0 as a user would plots the first quantity, and plotItemPlot[0] then holds
    // that plot's handle, which must be positive.
    ASSERT_EQ(ui::userCheckItem(main, mainpanel::kPlotItems, 0), 0);

    const int plot = viewerState().plotItems.plotItemPlot[0];
    ASSERT_GT(plot, 0);
    int points = 0;
    ui::GetPlotNumPoints(main, mainpanel::kGraph, plot, points);
    EXPECT_EQ(points, n);
    int labelStrings = 0;
    // A value of 1 means the X axis shows text labels rather than numbers, while the plotted X
    // values are record positions.
    ui::GetCtrlAttribute(main, mainpanel::kGraph, ui::ATTR_XUSE_LABEL_STRINGS, labelStrings);
    EXPECT_EQ(labelStrings, 1);
    // recordTime counts from 1, so positions 1 and n are the first and last records of the list.
    const auto first = graph::recordTime(a.recordList, 1);
    const auto last = graph::recordTime(a.recordList, n);
    ASSERT_TRUE(first && last);
    const auto panel = ui::snapshotPanel(main);
    const auto& labels = panel->controls.at(mainpanel::kGraph).graph.x.labels;
    ASSERT_FALSE(labels.empty());
    // The first label sits at X 0, the position of the first record.
    EXPECT_EQ(labels.front().value, 0);
    // The first record lies on a whole hour: the first label is its date and time.
    const std::string stamp =
        kd::LongRVT2Date(first->date, kd::kViewerDateSeparator) + " " + kd::LongRVT2Time(first->time).substr(0, 5);
    // Only a prefix is compared, because the label may carry more after the date and the five
    // characters of hours and minutes.
    EXPECT_EQ(labels.front().text.substr(0, stamp.size()), stamp);

    ui::SetCtrlVal(main, mainpanel::kRedCursor, 1);
    fire(main, mainpanel::kRedCursor, ui::EVENT_COMMIT);
    // Cursor 1 is made active so that the drag below moves the red cursor.
    ui::SetActiveGraphCursor(main, mainpanel::kGraph, 1);
    // The drag aims at n + 5, past the last point. The expected read-out is the last record's
    // time, so the cursor must end on the last record.
    ASSERT_EQ(ui::userDragCursor(main, mainpanel::kGraph, 1, static_cast<double>(n + 5), 0, true), 0);
    std::string x;
    ui::GetCtrlVal(main, mainpanel::kRedX, x);
    // Unlike the axis label, the read-out carries the full LongRVT2Time text, not just its first
    // five characters.
    EXPECT_EQ(x, kd::LongRVT2Date(last->date, kd::kViewerDateSeparator) + " " + kd::LongRVT2Time(last->time));
}

// What the main window showed of one project does not stay when another is
// opened; a header the open refuses leaves it as it was.
TEST_F(AnalysedProjectPlot, OpeningAnotherProjectEmptiesTheMainWindow) {
    sim::GeneratorOptions second;
    second.name = "other";
    // A second project named "other" is the open that must succeed. The 100 zero bytes written
    // next form a header the load is expected to refuse.
    const std::string other = generate(0.5, 1.0f, "normal", second);
    std::vector<unsigned char> cut(100, 0);
    tmp.write("broken.hdr", cut);
    const struct {
        const char* what;
        std::string header;
        bool emptied;
    } opens[] = {{"another project", other, true}, {"a refused header", tmp.file("broken.hdr"), false}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.what);
        // Each case starts from a reset viewer and a newly generated project, so nothing the first
        // case loaded reaches the second.
        kdtest::resetViewer();
        open(generate(0.5, 1.0f));
        const int analysis = viewerPanels().analysisPanel, main = viewerPanels().mainPanel;
        ui::SetCtrlVal(analysis, analysispanel::kAnalysisKind, AnalysisFlicker);
        fire(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
        ASSERT_EQ(fire(analysis, analysispanel::kStart, ui::EVENT_COMMIT), 0);
        // Plotting, adding an event row and enabling the red cursor fill every part checked below:
        // plots, title, axis names, labels, list rows and the read-out.
        ASSERT_EQ(ui::userCheckItem(main, mainpanel::kPlotItems, 0), 0);
        ui::InsertListItem(main, mainpanel::kEventList, -1, "event 1", 1);
        ui::SetCtrlVal(main, mainpanel::kRedCursor, 1);
        fire(main, mainpanel::kRedCursor, ui::EVENT_COMMIT);

        host.answerPath(o.header);
        // loadProject takes the path queued by answerPath, as if it had been chosen in the file
        // dialog.
        loadProject();
        const auto panel = ui::snapshotPanel(main);
        const ui::Graph& g = panel->controls.at(mainpanel::kGraph).graph;
        int rows = 0;
        // Rows are summed over the three lists, so the sum is zero only when all three are empty.
        for (int list : {mainpanel::kPlotItems, mainpanel::kLegend, mainpanel::kEventList}) {
            int n = 0;
            ui::GetNumListItems(main, list, n);
            rows += n;
        }
        std::string readout;
        ui::GetCtrlVal(main, mainpanel::kRedX, readout);
        // Each property must be empty exactly when the case expects emptying. For the refused
        // header, every one must still hold what the first project showed.
        EXPECT_EQ(g.plots.empty(), o.emptied);
        EXPECT_EQ(panel->controls.at(mainpanel::kGraph).label.empty(), o.emptied);
        EXPECT_EQ(g.y.name.empty(), o.emptied);
        EXPECT_EQ(g.x.labels.empty(), o.emptied);
        EXPECT_EQ(rows == 0, o.emptied);
        EXPECT_EQ(readout.empty(), o.emptied);
        EXPECT_EQ(lst::ListNumItems(viewerState().analysis.recordList) == 0, o.emptied);
    }
}

// A plot's title, axis names and cursor read-outs do not stay over the next
// analysis, whatever it is and whether or not it finds anything to show.
TEST_F(AnalysedProjectPlot, StartingAnotherAnalysisTakesThePlotsTextsAlong) {
    open(generate(0.5, 1.0f));
    const int analysis = viewerPanels().analysisPanel, main = viewerPanels().mainPanel;
    // Each of the four kinds follows a flicker plot, once with language 0 and once with language
    // 1.
    const int kinds[] = {AnalysisInputs, AnalysisSignalling, AnalysisWaveformEvents, AnalysisHarmonics};
    for (int german : {0, 1})
        for (int next : kinds) {
            SCOPED_TRACE(std::to_string(next) + (german ? " in German" : ""));
            viewerState().languageState.viewerSettings.language = german;
            ui::SetCtrlVal(analysis, analysispanel::kAnalysisKind, AnalysisFlicker);
            fire(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
            ASSERT_EQ(fire(analysis, analysispanel::kStart, ui::EVENT_COMMIT), 0);
            ASSERT_EQ(ui::userCheckItem(main, mainpanel::kPlotItems, 0), 0);
            ui::SetCtrlVal(main, mainpanel::kRedCursor, 1);
            fire(main, mainpanel::kRedCursor, ui::EVENT_COMMIT);
            // A non-empty Y read-out and graph label are required first, so the checks below show
            // that the next analysis cleared them.
            ASSERT_FALSE(ui::ctrlText(main, mainpanel::kRedY).empty());
            ASSERT_FALSE(ui::snapshotPanel(main)->controls.at(mainpanel::kGraph).label.empty());

            ui::SetCtrlVal(analysis, analysispanel::kAnalysisKind, next);
            fire(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
            // The result is not asserted, so a kind that finds nothing to show still has its
            // cleared texts checked.
            fire(analysis, analysispanel::kStart, ui::EVENT_COMMIT);
            const auto panel = ui::snapshotPanel(main);
            const auto& graph = panel->controls.at(mainpanel::kGraph);
            EXPECT_EQ(graph.label, "");
            EXPECT_EQ(graph.graph.x.name, "");
            EXPECT_EQ(graph.graph.y.name, "");
            for (int readout : {mainpanel::kRedX, mainpanel::kRedY, mainpanel::kDeltaX, mainpanel::kDeltaY})
                EXPECT_EQ(ui::ctrlText(main, readout), "") << readout;
            // The analysis panel is displayed again and the host's calls are cleared before the
            // next round.
            ui::DisplayPanel(analysis);
            host.clear();
        }
}

// A histogram and a zoom in one analysis leave nothing to the next analysis
// or project: it starts as a time plot, with its own axis names and title
// and no range left from the zoom.
TEST_F(AnalysedProjectPlot, ANewAnalysisOrProjectStartsAsAPlainTimePlot) {
    const std::string first = generate(0.5, 1.0f);
    sim::GeneratorOptions second;
    second.name = "other";
    const std::string other = generate(0.5, 1.0f, "normal", second);
    // start selects a kind, fires its change and requires the Start command to return 0.
    auto start = [this](int kind) {
        const int analysis = viewerPanels().analysisPanel;
        ui::SetCtrlVal(analysis, analysispanel::kAnalysisKind, kind);
        fire(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
        ASSERT_EQ(fire(analysis, analysispanel::kStart, ui::EVENT_COMMIT), 0);
    };
    const struct {
        const char* what;
        bool otherProject;
        int next;
    } cases[] = {{"harmonics after flicker", false, AnalysisHarmonics},
                 {"unbalance after flicker", false, AnalysisUnbalance},
                 {"flicker of another project", true, AnalysisFlicker}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kdtest::resetViewer();
        open(first);
        const int analysis = viewerPanels().analysisPanel, main = viewerPanels().mainPanel;
        start(AnalysisFlicker);
        ASSERT_EQ(ui::userCheckItem(main, mainpanel::kPlotItems, 0), 0);
        int histogram = -1;
        // The list index holding value 1 is looked up and clicked as a user would. The kind then
        // reads 1, the value this test treats as the histogram.
        ASSERT_EQ(ui::GetIndexFromValue(main, mainpanel::kPlotKind, histogram, 1), 0);
        ASSERT_EQ(ui::userClickItem(main, mainpanel::kPlotKind, histogram), 0);
        ASSERT_EQ(ui::ctrlInt(main, mainpanel::kPlotKind), 1);
        ui::SetCtrlVal(main, mainpanel::kZoomY, 1);
        fire(main, mainpanel::kZoomY, ui::EVENT_COMMIT);
        // Cursors 3 and 4 mark Y values 2 and 4, and the zoom command takes that range;
        // graphZoomed of 1 confirms the zoom happened.
        ui::SetGraphCursor(main, mainpanel::kGraph, 3, 0, 2);
        ui::SetGraphCursor(main, mainpanel::kGraph, 4, 0, 4);
        fire(main, mainpanel::kZoom, ui::EVENT_COMMIT);
        ASSERT_EQ(viewerState().graphAxis.graphZoomed, 1);

        // Only the third case loads the other project between the zoom and the next analysis.
        if (c.otherProject) {
            host.answerPath(other);
            loadProject();
        }
        start(c.next);
        {
            // Before anything is plotted, the plot kind must be back at 0, the Y axis autoscaled
            // with no numbers, and the rated plot off.
            const auto panel = ui::snapshotPanel(main);
            const ui::Graph& g = panel->controls.at(mainpanel::kGraph).graph;
            EXPECT_EQ(ui::ctrlInt(main, mainpanel::kPlotKind), 0);
            EXPECT_TRUE(g.y.autoscale);
            EXPECT_TRUE(ui::detail::scaledToNothing(g, false)) << "an empty graph shows no Y numbers";
            EXPECT_EQ(ui::ctrlInt(main, mainpanel::kRatedPlot), 0);
        }
        // Plotting the first item must give a time plot: a title starting with "Time plot", an X
        // name of "Time", text labels, and no histogram Y name.
        ASSERT_EQ(ui::userCheckItem(main, mainpanel::kPlotItems, 0), 0);
        const auto panel = ui::snapshotPanel(main);
        const auto& graph = panel->controls.at(mainpanel::kGraph);
        EXPECT_EQ(graph.label.rfind("Time plot", 0), 0u) << graph.label;
        EXPECT_EQ(graph.graph.x.name, "Time");
        EXPECT_NE(graph.graph.y.name, "Probability / %");
        EXPECT_TRUE(graph.graph.x.useLabelStrings);
        int dimmed = 1;
        ui::GetCtrlAttribute(main, mainpanel::kPlotKind, ui::ATTR_DIMMED, dimmed);
        EXPECT_EQ(dimmed, 0) << "the plot kind can be chosen";
        const int plot = viewerState().plotItems.plotItemPlot[0];
        int points = 0;
        ui::GetPlotNumPoints(main, mainpanel::kGraph, plot, points);
        // One point is expected per record of the new analysis, not of the zoomed histogram.
        EXPECT_EQ(points, static_cast<int>(lst::ListNumItems(viewerState().analysis.recordList)));
        ui::DisplayPanel(analysis);
        host.clear();
    }
}

}  // namespace
}  // namespace graphtest
