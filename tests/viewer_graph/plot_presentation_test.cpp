// Plot items checked and drawn as time plots, histograms, combinations and
// the rated plot, with their legend, selectors, styles, titles and axis
// names, read back from the main graph.
#include <cmath>
#include <numeric>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "tests/viewer_graph/graph_fixture.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace graphtest {
namespace {

using namespace viewer::mainpanel;

// Item c at record j has the value 100*c + j, so over 100 records U1 runs from 0 to 99 and I1 from
// 200 to 299. The rated and histogram checks below depend on these numbers.
float ramp(int c, int j) { return static_cast<float>(100 * c + j); }

// The y-values expected for item c, passed through float just as ramp's values are.
std::vector<double> column(int c, int n) {
    std::vector<double> v;
    for (int j = 0; j < n; ++j) v.push_back(ramp(c, j));
    return v;
}

// plotItemPlot[i] holds the graph's plot handle for item i, and 0 while that item is not drawn.
viewer::PlotItemState& items() { return viewer::viewerState().plotItems; }

// Each test starts with 100 periodic records 1 s apart, filled by ramp, and with three plot items.
struct PlotPresentation : GraphTest {
    void SetUp() override {
        periodic(100, 1.0f, ramp);
        giveItems({"U1 / V", "U2 / V", "I1 / A"});
    }
};

TEST_F(PlotPresentation, CheckedItemsAreDrawnAsTimePlotsWithLegendAndSelectors) {
    // A placeholder Y name set beforehand, so that the check below shows checking items replaces
    // it.
    ui::SetCtrlAttribute(main(), kGraph, ui::ATTR_YNAME, std::string("abcdefghijkl"));
    check(0);
    check(2);
    ASSERT_EQ(plots().size(), 2u);
    EXPECT_EQ(ys(items().plotItemPlot[0]), column(0, 100));
    EXPECT_EQ(ys(items().plotItemPlot[2]), column(2, 100));
    EXPECT_EQ(items().plotItemPlot[1], 0);
    // The legend gives each drawn item in its colour (U1 red, I1 blue), while the combine
    // selectors list the same labels without the colour prefix.
    EXPECT_EQ(rows(kLegend), (std::vector<std::string>{"\033fgff0000U1 / V", "\033fg0000ffI1 / A"}));
    EXPECT_EQ(rows(kCombineFirst), (std::vector<std::string>{"U1 / V", "I1 / A"}));
    EXPECT_EQ(rows(kCombineSecond), rows(kCombineFirst));
    EXPECT_EQ(graphText(ui::ATTR_LABEL_TEXT), "Time plot   Presented values were averaged over 1.000000 seconds");
    EXPECT_EQ(graphText(ui::ATTR_XNAME), "Time");
    // The axis names both items drawn, whole, whatever name it had before.
    EXPECT_EQ(graphText(ui::ATTR_YNAME), " U1 / V I1 / A");
    // 100 records at 1 s: the axis from the first to the last record;
    // labels every quarter minute.
    const Range x = axis(ui::VAL_XAXIS);
    EXPECT_EQ(x.mode, ui::VAL_MANUAL);
    EXPECT_EQ(x.max, 99);
    // The records span 99 s, so labels every 15 s fall at 0, 15, ..., 90, seven in all, and only
    // the first one carries the date.
    ASSERT_EQ(xLabels().size(), 7u);
    EXPECT_EQ(xLabels().front(), (std::pair<std::string, double>{"04-03-2024 12:00:00", 0}));
    EXPECT_EQ(xLabels()[1], (std::pair<std::string, double>{"12:00:15", 15}));
    EXPECT_EQ(xLabels().back(), (std::pair<std::string, double>{"12:01:30", 90}));
    // The features panel's colour control holds 0x0000FF, the colour the legend shows for I1.
    int color = 0;
    ui::GetCtrlVal(viewer::viewerPanels().signalFeaturesPanel, viewer::signalfeaturespanel::kColor, color);
    EXPECT_EQ(color, 0x0000FF);
}

TEST_F(PlotPresentation, UncheckingTheLastItemSwitchesTheToolsOff) {
    check(0);
    // The cursors are switched on first so that the test can see that unchecking the only item
    // switches them off again.
    toggle(kRedCursor, 1);
    toggle(kBlackCursor, 1);
    check(0);
    EXPECT_TRUE(plots().empty());
    EXPECT_TRUE(rows(kLegend).empty());
    EXPECT_TRUE(rows(kCombineFirst).empty());
    EXPECT_EQ(items().plotItemPlot[0], 0);
    int red = 1, black = 1;
    ui::GetCtrlVal(main(), kRedCursor, red);
    ui::GetCtrlVal(main(), kBlackCursor, black);
    EXPECT_EQ(red + black, 0);
    for (int c : {kLegend, kPlotKind, kGraph, kRedCursor, kBlackCursor, kRubberBand, kRestore, kCombineFirst,
                  kCombineOperation, kCombineSecond, kRatedPlot})
        EXPECT_EQ(dimmed(c), 1) << c;
    EXPECT_EQ(dimmed(kRedX), 1);
    EXPECT_EQ(dimmed(kDifference), 1);
}

TEST_F(PlotPresentation, UncheckingTheLastItemOfACombinedPlotClearsTheGraph) {
    check(0);
    // Kind 4 is the combined plot; a single item is enough for it to draw one plot.
    chooseKind(4);
    ASSERT_EQ(plots().size(), 1u);
    check(0);
    EXPECT_TRUE(plots().empty());
}

TEST_F(PlotPresentation, HistogramsInPercentOfTheValidValues) {
    viewer::AnalysisState& a = viewer::viewerState().analysis;
    // Record 5's U1 value is read, replaced with the marker and written back, which leaves U1 with
    // 99 valid values: 0 to 99 without 5.
    Record3 r{};
    lst::ListGetItem(a.recordList, &r, 5);
    r.v[0] = viewer::MissingValueMarker();
    lst::ListReplaceItem(a.recordList, &r, 5);
    check(0);
    check(2);
    chooseKind(1);
    ASSERT_EQ(plots().size(), 2u);
    const std::vector<double> percent = ys(items().plotItemPlot[0]);
    ASSERT_EQ(percent.size(), 256u);
    EXPECT_NEAR(std::accumulate(percent.begin(), percent.end(), 0.0), 100.0, 1e-9);
    EXPECT_NEAR(percent[0], 100.0 / 99, 1e-9);  // 99 valid values from 0 to 99
    // I1 runs from 200 to 299, so the bin width is 99/256 and the first centre sits half a bin up,
    // at 200 + 99/512.
    const std::vector<double> centres = xs(items().plotItemPlot[2]);
    EXPECT_DOUBLE_EQ(centres.front(), 200 + 99.0 / 512);
    EXPECT_EQ(graphText(ui::ATTR_YNAME), "Probability / %");
    EXPECT_EQ(graphText(ui::ATTR_XNAME), " U1 / V I1 / A");
    EXPECT_EQ(graphText(ui::ATTR_LABEL_TEXT), "Histogram   Presented values were averaged over 1.000000 seconds");
    int labelStrings = 1;
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_XUSE_LABEL_STRINGS, labelStrings);
    EXPECT_EQ(labelStrings, 0);
    // A histogram takes a numeric, autoscaled X axis instead of time labels, and the rated and
    // combine controls are dimmed.
    EXPECT_EQ(axis(ui::VAL_XAXIS).mode, ui::VAL_AUTOSCALE);
    for (int c : {kRatedPlot, kCombineFirst, kCombineSecond, kCombineOperation}) EXPECT_EQ(dimmed(c), 1) << c;

    // Kind 2 is the cumulative histogram, so each curve ends at 100 percent.
    chooseKind(2);
    EXPECT_NEAR(ys(items().plotItemPlot[0]).back(), 100.0, 1e-9);
    EXPECT_NEAR(ys(items().plotItemPlot[2]).back(), 100.0, 1e-9);
}

// The default operation is the sum, so the one plot holds ramp(0, j) + ramp(2, j) = 200 + 2j over
// the time axis.
TEST_F(PlotPresentation, CombinedPlotsOfTheSelectedItems) {
    check(0);
    check(2);
    chooseKind(4);
    ASSERT_EQ(ui::userClickItem(main(), kCombineSecond, 1), 0);  // item 2
    ASSERT_EQ(plots().size(), 1u);
    const int sum = plots()[0];
    std::vector<double> expected;
    for (int j = 0; j < 100; ++j) expected.push_back(ramp(0, j) + ramp(2, j));
    EXPECT_EQ(ys(sum), expected);
    EXPECT_EQ(graphText(ui::ATTR_YNAME), "Combined plot");
    EXPECT_EQ(graphText(ui::ATTR_XNAME), "Time");
    EXPECT_EQ(axis(ui::VAL_XAXIS).max, 100);
    EXPECT_FALSE(xLabels().empty());

    // X-Y draws U1 on the X axis against I1 on the Y axis, names the axes after the two items and
    // autoscales X without time labels.
    ASSERT_EQ(ui::userClickItem(main(), kCombineOperation, 4), 0);  // X-Y
    ASSERT_EQ(plots().size(), 1u);
    const int xy = plots()[0];
    EXPECT_EQ(xs(xy), column(0, 100));
    EXPECT_EQ(ys(xy), column(2, 100));
    EXPECT_EQ(graphText(ui::ATTR_XNAME), "U1 / V");
    EXPECT_EQ(graphText(ui::ATTR_YNAME), "I1 / A");
    EXPECT_EQ(axis(ui::VAL_XAXIS).mode, ui::VAL_AUTOSCALE);
    int labelStrings = 1;
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_XUSE_LABEL_STRINGS, labelStrings);
    EXPECT_EQ(labelStrings, 0);
}

// Choosing in a selector while the time-plot kind is shown leaves both time plots as they were.
TEST_F(PlotPresentation, TheSelectorsDrawNothingUnderAnotherPlotKind) {
    check(0);
    check(2);
    ASSERT_EQ(ui::userClickItem(main(), kCombineSecond, 1), 0);
    EXPECT_EQ(plots().size(), 2u);
    EXPECT_EQ(ys(items().plotItemPlot[0]), column(0, 100));
}

// Each item is rescaled to run from 0 to 1 over its own range: U1's value 33 becomes 33/99. The Y
// name lists the labels cut at their slash.
TEST_F(PlotPresentation, RatedPlotNormalisesEachItemAndListsItsRange) {
    check(0);
    check(2);
    toggle(kRatedPlot, 1);
    EXPECT_EQ(graphText(ui::ATTR_YNAME), "Rated plot U1 , I1 ");
    for (int item : {0, 2}) {
        const std::vector<double> y = ys(items().plotItemPlot[static_cast<size_t>(item)]);
        EXPECT_DOUBLE_EQ(y.front(), 0);
        EXPECT_DOUBLE_EQ(y.back(), 1);
        EXPECT_DOUBLE_EQ(y[33], 33.0 / 99);
    }
    int top = 0, left = 0, height = 0, width = 0;
    ui::GetCtrlBoundingRect(main(), kRatedList, top, left, height, width);
    // The rated list's column positions scale with the control's real width, as ratedRow does at
    // width 223, so they are worked out from its bounding rectangle.
    const std::string c1 = "\033p" + std::to_string(width * 100 / 223) + "c";
    const std::string c2 = "\033p" + std::to_string(width * 180 / 223) + "c";
    EXPECT_EQ(rows(kRatedList), (std::vector<std::string>{"U1 " + c1 + "0.0000" + c2 + "99.0000",
                                                          "I1 " + c1 + "200.0000" + c2 + "299.0000"}));
    int visible = 0;
    ui::GetCtrlAttribute(main(), kRatedList, ui::ATTR_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(dimmed(kPlotKind), 1);

    // Switching the rated plot off redraws the raw values, hides the list and undims the plot-kind
    // control.
    toggle(kRatedPlot, 0);
    EXPECT_EQ(ys(items().plotItemPlot[0]), column(0, 100));
    EXPECT_EQ(ys(items().plotItemPlot[2]), column(2, 100));
    ui::GetCtrlAttribute(main(), kRatedList, ui::ATTR_VISIBLE, visible);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(dimmed(kPlotKind), 0);
}

TEST_F(PlotPresentation, AnItemOfEqualValuesRatesToZero) {
    // The records are refilled with 10 equal values of 230, so max equals min and normalising
    // gives zeros.
    periodic(10, 1.0f, [](int, int) { return 230.0f; });
    check(1);
    toggle(kRatedPlot, 1);
    const std::vector<double> y = ys(items().plotItemPlot[1]);
    EXPECT_EQ(y, std::vector<double>(10, 0.0));
}

// While the graph is zoomed, a newly checked item goes into the legend and the selectors but gets
// no plot (handle 0); unchecking the drawn item still removes both its plot and its legend row.
TEST_F(PlotPresentation, ZoomedGraphTakesNewItemsIntoTheLegendOnly) {
    check(0);
    viewer::viewerState().graphAxis.graphZoomed = 1;
    check(2);
    EXPECT_EQ(rows(kLegend).size(), 2u);
    EXPECT_EQ(rows(kCombineFirst).size(), 2u);
    EXPECT_EQ(plots().size(), 1u);
    EXPECT_EQ(items().plotItemPlot[2], 0);
    check(0);
    EXPECT_TRUE(plots().empty());
    EXPECT_EQ(items().plotItemPlot[0], 0);
    EXPECT_EQ(rows(kLegend), std::vector<std::string>{"\033fg0000ffI1 / A"});
}

TEST_F(PlotPresentation, ANewColourShowsInThePlotAndTheLegend) {
    check(0);
    check(2);
    const int features = viewer::viewerPanels().signalFeaturesPanel;
    // A right-click on the legend opens the features panel for I1, and OK applies the colour and
    // style to its plot, its legend row and plotItemColor[2].
    ASSERT_EQ(ui::userRightClick(main(), kLegend, 10, 10), 0);
    EXPECT_EQ(viewer::viewerState().plotItems.plotItemCount, 3);
    std::string label;
    ui::GetCtrlVal(features, viewer::signalfeaturespanel::kLabel, label);
    EXPECT_EQ(label, "I1 / A");
    ASSERT_FALSE(ui::popupStack().empty());
    EXPECT_EQ(ui::popupStack().back(), features);
    ui::SetCtrlVal(features, viewer::signalfeaturespanel::kColor, 0x008000);
    ui::SetCtrlVal(features, viewer::signalfeaturespanel::kPlotStyle, 2);
    ASSERT_EQ(ui::userPressButton(features, viewer::signalfeaturespanel::kOk), 0);
    EXPECT_TRUE(ui::popupStack().empty());
    int color = 0, style = 0;
    ui::GetPlotAttribute(main(), kGraph, items().plotItemPlot[2], ui::ATTR_TRACE_COLOR, color);
    ui::GetPlotAttribute(main(), kGraph, items().plotItemPlot[2], ui::ATTR_PLOT_STYLE, style);
    EXPECT_EQ(color, 0x008000);
    EXPECT_EQ(style, 2);
    EXPECT_EQ(rows(kLegend), (std::vector<std::string>{"\033fgff0000U1 / V", "\033fg008000I1 / A"}));
    EXPECT_EQ(items().plotItemColor[2], 0x008000);
}

TEST_F(PlotPresentation, PointFrequencyRedrawsTheLegendsCurrentItemOnly) {
    check(0);
    check(2);
    const int first = items().plotItemPlot[0], second = items().plotItemPlot[2];
    // Setting the point frequency redraws only I1, the item the right-click leaves current: its
    // handle changes while U1's stays the same.
    ASSERT_EQ(ui::userSetValue(main(), kPointFrequency, ui::Value{5}), 0);
    EXPECT_EQ(items().plotItemPlot[0], first);
    EXPECT_NE(items().plotItemPlot[2], second);
    int frequency = 0;
    ui::GetPlotAttribute(main(), kGraph, items().plotItemPlot[2], ui::ATTR_POINT_FREQUENCY, frequency);
    EXPECT_EQ(frequency, 5);
    EXPECT_EQ(plots().size(), 2u);

    // With the item state cleared, the callback has no item to redraw and returns -1.
    viewer::viewerState().plotItems = viewer::PlotItemState{};
    int result = 0;
    ui::CallCtrlCallback(main(), kPointFrequency, ui::EVENT_COMMIT, 0, 0, &result);
    EXPECT_EQ(result, -1);
}

TEST_F(PlotPresentation, GermanTextsFollowTheStoredLanguage) {
    // Language 1 makes the generated axis names German.
    viewer::viewerState().languageState.viewerSettings.language = 1;
    check(0);
    EXPECT_EQ(graphText(ui::ATTR_XNAME), "Uhrzeit");
    chooseKind(1);
    EXPECT_EQ(graphText(ui::ATTR_YNAME), "Wahrscheinlichkeit / %");
}

TEST_F(PlotPresentation, NothingActsDuringADipsAnalysis) {
    // With analysisKind set to 7, checking an item draws nothing and adds no legend row.
    viewer::viewerState().analysis.analysisKind = 7;
    check(0);
    EXPECT_TRUE(plots().empty());
    EXPECT_TRUE(rows(kLegend).empty());
}

struct WaveformPresentation : GraphTest {
    void SetUp() override {
        // 2000 samples at fs 5000; the -1000 turns into a pre-trigger mark over samples 0 to 1000,
        // which is 0.2 s at 5000 Hz.
        waveform(2000, -1000, 5000, [](int c, int j) { return static_cast<float>(c + std::sin(j * 0.01)); });
        giveItems({"U1 / V", "U2 / V", "U3 / V"});
    }
    // Collects the rectangle plots, which here are only the pre-trigger mark, from a snapshot of
    // the graph control.
    std::vector<ui::Plot> rectangles() {
        std::vector<ui::Plot> r;
        const auto panel = ui::snapshotPanel(main());
        for (const auto& p : panel->controls.at(kGraph).graph.plots)
            if (p.kind == ui::PlotKind::Rectangle) r.push_back(p);
        return r;
    }
};

TEST_F(WaveformPresentation, SamplesFromTheTriggerMinus200msOnWithThePreTriggerMarked) {
    check(0);
    ASSERT_EQ(plots().size(), 1u);
    const std::vector<double> x = xs(items().plotItemPlot[0]);
    EXPECT_EQ(x.front(), 0);
    EXPECT_EQ(x.back(), 1999);
    const auto marks = rectangles();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].handle, items().preTriggerPlot);
    EXPECT_EQ(marks[0].x1, 0);
    EXPECT_EQ(marks[0].x2, 1000);
    EXPECT_EQ(marks[0].color, 0x000080);
    EXPECT_EQ(graphText(ui::ATTR_XNAME), "Samples, fs=5000.00 Hz");
    int labelStrings = 1;
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_XUSE_LABEL_STRINGS, labelStrings);
    EXPECT_EQ(labelStrings, 0);

    // Under the rated plot the mark is redrawn to span 0 to 1 in Y, and the sample X values stay
    // as they were.
    toggle(kRatedPlot, 1);
    const auto rated = rectangles();
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0].y1, 0);
    EXPECT_EQ(rated[0].y2, 1);
    EXPECT_EQ(rated[0].x2, 1000);
    EXPECT_EQ(xs(items().plotItemPlot[0]), x);
}

}  // namespace
}  // namespace graphtest
