/*
 * Checks graph controls of the UI model. It covers plots of each kind with their data, styles and
 * z-order, and the autoscale rule that leaves room beyond the data. It also checks axis scaling
 * modes and refused ranges, when an autoscaled axis has nothing to scale to, axis labels and
 * attributes, the plot area the front end reports, and cursors that are free or snapped to points.
 * Most tests work on the fixture's panel; the autoscaleRange and scaledToNothing tests call detail
 * functions directly, on plain numbers or a hand-built Graph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/graph.h"
#include "platform/ui/graph_attributes.h"
#include "platform/ui/status.h"
#include "platform/ui/user_input.h"
#include "test_panel.h"

using namespace ui;
using namespace uitest;

namespace {

using GraphTest = UiFixture;
// NaN and Inf appear both in plot data, where they are stored, and in axis ranges, where either
// one is refused.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST_F(GraphTest, PlotsKeepTheirDataAndStyles) {
    const double y[] = {1, 5, NaN, 3};
    const float fy[] = {1.5f, 2.5f};
    const int ix[] = {10, 20};
    const double dy[] = {7, 8};
    // Each plot call, whether trace, rectangle, text, line or oval, returns a handle above zero.
    int p1 = PlotY(panel, GRAPH, y, 4, {VAL_RED, VAL_THIN_LINE, VAL_NO_POINT, VAL_SOLID, 1});
    int p2 = PlotY(panel, GRAPH, fy, 2, {VAL_BLUE, VAL_SCATTER, VAL_SOLID_CIRCLE, VAL_SOLID, 1});
    int p3 = PlotXY(panel, GRAPH, ix, dy, 2, {VAL_GREEN, VAL_VERTICAL_BAR, VAL_NO_POINT, VAL_SOLID, 1});
    int p4 = PlotRectangle(panel, GRAPH, 0, 0, 1, 1, VAL_BLACK, VAL_TRANSPARENT);
    int p5 = PlotText(panel, GRAPH, 1, 2, "pass", "meta", VAL_BLACK, VAL_TRANSPARENT);
    int p6 = PlotLine(panel, GRAPH, 0, 0, 5, 5, VAL_RED);
    int p7 = PlotOval(panel, GRAPH, 0, 0, 2, 2, VAL_RED, VAL_WHITE);
    for (int p : {p1, p2, p3, p4, p5, p6, p7}) EXPECT_GT(p, 0);
    // Plotting on a non-graph control reports UIE_WRONG_KIND.
    EXPECT_EQ(PlotY(panel, LED, y, 4, {}), UIE_WRONG_KIND);

    std::vector<double> xs, ys;
    // A Y plot's x values are its indices 0..3, and the NaN at index 2 is stored as is.
    ASSERT_EQ(GetPlotData(panel, GRAPH, p1, xs, ys), 0);
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_TRUE(std::isnan(ys[2]));
    // Integer x values and float y values both come back as doubles.
    GetPlotData(panel, GRAPH, p3, xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{10, 20}));
    GetPlotData(panel, GRAPH, p2, xs, ys);
    EXPECT_EQ(ys, (std::vector<double>{1.5, 2.5}));
    int n = 0;
    GetPlotNumPoints(panel, GRAPH, p1, n);
    EXPECT_EQ(n, 4);

    SetPlotAttribute(panel, GRAPH, p1, ATTR_TRACE_COLOR, VAL_GREEN);
    int colour = 0;
    GetPlotAttribute(panel, GRAPH, p1, ATTR_TRACE_COLOR, colour);
    EXPECT_EQ(colour, VAL_GREEN);
    // A point frequency of 0 is refused with UIE_BAD_VALUE.
    EXPECT_EQ(SetPlotAttribute(panel, GRAPH, p1, ATTR_POINT_FREQUENCY, 0), UIE_BAD_VALUE);
    // A z-plane position of 0 brings the plot to the front, which is the end of the handle list.
    SetPlotAttribute(panel, GRAPH, p1, ATTR_PLOT_ZPLANE_POSITION, 0);
    std::vector<int> order;
    GetPlotHandles(panel, GRAPH, order);
    EXPECT_EQ(order.back(), p1) << "brought to the front";

    // A deleted handle is unknown to every later call, and handle -1 deletes all remaining plots.
    EXPECT_EQ(DeleteGraphPlot(panel, GRAPH, p2), 0);
    EXPECT_EQ(DeleteGraphPlot(panel, GRAPH, p2), UIE_NO_SUCH_ITEM);
    EXPECT_EQ(GetPlotData(panel, GRAPH, p2, xs, ys), UIE_NO_SUCH_ITEM);
    DeleteGraphPlot(panel, GRAPH, -1);
    GetPlotHandles(panel, GRAPH, order);
    EXPECT_TRUE(order.empty());
}

TEST(AutoscaleRange, RoomBeyondTheDataAndAFlatLevelStaysOnItsSide) {
    const struct {
        double lo, hi, min, max;
    } cases[] = {
        {-2, 4, -2.18, 4.18},    // 3 % of the span at either end
        {0, 50, 0, 51.5},        // an end at zero is the base line of bars
        {-10, 0, -10.3, 0},      //
        {0.3, 0.3, 0.27, 0.33},  // a constant Pst: around its value, not below zero
        {-230, -230, -253, -207}, {0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Both outputs start as NaN, so a case passes only if autoscaleRange writes both.
        double min = NaN, max = NaN;
        ui::detail::autoscaleRange(c.lo, c.hi, min, max);
        EXPECT_NEAR(min, c.min, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(max, c.max, 1e-12) << c.lo << ".." << c.hi;
    }
}

TEST_F(GraphTest, AxesReadTheActualRangeInBothModesAndRefuseBadRanges) {
    const double y[] = {-2, 4, NaN, 1};
    PlotY(panel, GRAPH, y, 4, {});
    int mode = -1;
    double lo = 0, hi = 0;
    // Autoscale reads back the padded range. The data -2..4 (the NaN is skipped) gives
    // -2.18..4.18, and the indices 0..3 give 0..3.09, where 0 stays as an end at zero.
    GetAxisScalingMode(panel, GRAPH, VAL_LEFT_YAXIS, mode, lo, hi);
    EXPECT_EQ(mode, VAL_AUTOSCALE);
    // The range read back is the one drawn, with its room beyond the data.
    EXPECT_DOUBLE_EQ(lo, -2.18);
    EXPECT_DOUBLE_EQ(hi, 4.18);
    GetAxisScalingMode(panel, GRAPH, VAL_XAXIS, mode, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 3.09);
    // Locking keeps what is drawn.
    ASSERT_EQ(SetAxisScalingMode(panel, GRAPH, VAL_LEFT_YAXIS, VAL_LOCK, 0, 0), 0);
    GetAxisScalingMode(panel, GRAPH, VAL_LEFT_YAXIS, mode, lo, hi);
    EXPECT_EQ(mode, VAL_MANUAL);
    EXPECT_DOUBLE_EQ(hi, 4.18);

    // The refused ranges are empty, reversed, or have a NaN or infinite end, and each returns
    // UIE_BAD_RANGE.
    ASSERT_EQ(SetAxisScalingMode(panel, GRAPH, VAL_XAXIS, VAL_MANUAL, 10, 20), 0);
    struct Case {
        double min, max;
    } bad[] = {{5, 5}, {6, 5}, {NaN, 1}, {0, NaN}, {-Inf, 1}, {0, Inf}};
    for (const auto& c : bad)
        EXPECT_EQ(SetAxisScalingMode(panel, GRAPH, VAL_XAXIS, VAL_MANUAL, c.min, c.max), UIE_BAD_RANGE)
            << c.min << " " << c.max;
    int xm, ym;
    double x0, x1, y0, y1;
    GetAxisRange(panel, GRAPH, xm, x0, x1, ym, y0, y1);
    EXPECT_EQ(xm, VAL_MANUAL);
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(x1, 20) << "a refused range leaves the axis as it was";
    // SetAxisRange refuses the call when the y range has a NaN end.
    EXPECT_EQ(SetAxisRange(panel, GRAPH, VAL_AUTOSCALE, 0, 0, VAL_MANUAL, 3, NaN), UIE_BAD_RANGE);
    EXPECT_EQ(SetAxisRange(panel, GRAPH, VAL_AUTOSCALE, 0, 0, VAL_MANUAL, 0, 100), 0);
    GetAxisRange(panel, GRAPH, xm, x0, x1, ym, y0, y1);
    EXPECT_EQ(xm, VAL_AUTOSCALE);
    EXPECT_EQ(y1, 100);
}

// An autoscaled axis scales to nothing only when no plot gives it a finite
// value: the index of a Y plot counts for X, a text's second point does not.
TEST(ScaledToNothingTest, OnlyWithoutAnyFiniteValueOnAnAutoscaledAxis) {
    // trace shares its data through shared vectors, and only an XY plot gets an x vector, so a Y
    // plot's x values are its indices.
    auto trace = [](PlotKind kind, std::vector<double> x, std::vector<double> y) {
        Plot p;
        p.kind = kind;
        if (kind == PlotKind::XY) p.x = std::make_shared<const std::vector<double>>(std::move(x));
        p.y = std::make_shared<const std::vector<double>>(std::move(y));
        return p;
    };
    // shape fills the two points of a text, line or other shape plot.
    auto shape = [](PlotKind kind, double x1, double y1, double x2, double y2) {
        Plot p;
        p.kind = kind;
        p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
        return p;
    };
    // yNaN has finite indices but no finite y. yLate's only finite y is its last. xyNoX has finite
    // y but no finite x. xyLateX has a finite last x and no finite y.
    const Plot yNaN = trace(PlotKind::Y, {}, {NaN, Inf});
    const Plot yLate = trace(PlotKind::Y, {}, {NaN, -Inf, NaN, 3});
    const Plot xyNoX = trace(PlotKind::XY, {NaN, Inf}, {1, 2});
    const Plot xyLateX = trace(PlotKind::XY, {NaN, 5}, {NaN, NaN});
    struct Case {
        const char* what;
        std::vector<Plot> plots;
        bool manual;
        bool x, y;
    } cases[] = {
        {"no plot", {}, false, true, true},
        {"no plot, manual axes", {}, true, false, false},
        {"Y plot without a finite value", {yNaN}, false, false, true},
        {"Y plot with a finite value at its end", {yLate}, false, false, false},
        {"XY plot without a finite x", {xyNoX}, false, true, false},
        {"XY plot with a finite x at its end", {xyLateX}, false, false, true},
        {"a second plot gives the values", {xyNoX, yNaN, yLate}, false, false, false},
        {"text: its second point is not its own", {shape(PlotKind::Text, NaN, NaN, 1, 1)}, false, true, true},
        {"line: either end", {shape(PlotKind::Line, NaN, 2, 1, NaN)}, false, false, false},
        {"manual axes without data", {yNaN}, true, false, false},
    };
    // scaledToNothing(g, true) asks about the x axis and false about the y axis; manual axes never
    // count, with or without data.
    for (const Case& c : cases) {
        Graph g;
        g.plots = c.plots;
        g.x.autoscale = g.y.autoscale = !c.manual;
        EXPECT_EQ(detail::scaledToNothing(g, true), c.x) << c.what;
        EXPECT_EQ(detail::scaledToNothing(g, false), c.y) << c.what;
    }
}

TEST_F(GraphTest, LabelsDivisionsNamesAndGeometry) {
    // With label strings on, each axis item takes a label and a value; -1 appends, and index 5
    // past two items is refused.
    SetCtrlAttribute(panel, GRAPH, ATTR_XUSE_LABEL_STRINGS, 1);
    ClearAxisItems(panel, GRAPH, VAL_XAXIS);
    InsertAxisItem(panel, GRAPH, VAL_XAXIS, -1, "10:00", 0);
    InsertAxisItem(panel, GRAPH, VAL_XAXIS, -1, "11:00", 60);
    EXPECT_EQ(InsertAxisItem(panel, GRAPH, VAL_XAXIS, 5, "x", 1), UIE_INDEX_RANGE);
    int n = 0, flag = 0;
    GetNumAxisItems(panel, GRAPH, VAL_XAXIS, n);
    EXPECT_EQ(n, 2);
    GetCtrlAttribute(panel, GRAPH, ATTR_XUSE_LABEL_STRINGS, flag);
    EXPECT_EQ(flag, 1);
    SetCtrlAttribute(panel, GRAPH, ATTR_XDIVISIONS, 6);
    int div = 0;
    GetCtrlAttribute(panel, GRAPH, ATTR_XDIVISIONS, div);
    EXPECT_EQ(div, 6);
    // A division count of 0 is refused with UIE_BAD_VALUE.
    EXPECT_EQ(SetCtrlAttribute(panel, GRAPH, ATTR_YDIVISIONS, 0), UIE_BAD_VALUE);
    SetCtrlAttribute(panel, GRAPH, ATTR_YNAME, std::string("U [V]"));
    int len = 0;
    // The name length is its character count, so "U [V]" gives 5.
    GetCtrlAttribute(panel, GRAPH, ATTR_YNAME_LENGTH, len);
    EXPECT_EQ(len, 5);
    SetCtrlAttribute(panel, GRAPH, ATTR_LABEL_TEXT, std::string("Title"));
    std::string title;
    GetCtrlAttribute(panel, GRAPH, ATTR_LABEL_TEXT, title);
    EXPECT_EQ(title, "Title");
    SetCtrlAttribute(panel, GRAPH, ATTR_YFORMAT_SCALING, 1);
    SetCtrlAttribute(panel, GRAPH, ATTR_YFORMAT_EXPONENT, -2);
    int e = 0;
    GetCtrlAttribute(panel, GRAPH, ATTR_YFORMAT_EXPONENT, e);
    EXPECT_EQ(e, -2);
    int w = 0;
    // The plot area width has a value above zero before the program sets one.
    EXPECT_EQ(GetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_WIDTH, w), 0);
    EXPECT_GT(w, 0);
    // A graph-only attribute on a numeric control gives UIE_BAD_ATTRIBUTE, not UIE_WRONG_KIND.
    EXPECT_EQ(SetCtrlAttribute(panel, NUM_INT, ATTR_XDIVISIONS, 3), UIE_BAD_ATTRIBUTE);
}

TEST_F(GraphTest, TheFrontEndsPlotAreaIsReadBackUntilTheProgramSetsOne) {
    // Reads the four plot-area attributes and returns them in the order left, top, width, height.
    auto area = [&] {
        Rect r;
        GetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_LEFT, r.left);
        GetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_TOP, r.top);
        GetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_WIDTH, r.width);
        GetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_HEIGHT, r.height);
        return std::vector<int>{r.left, r.top, r.width, r.height};
    };
    // While the program has set nothing, the front end's report is read back as it came.
    ASSERT_EQ(reportPlotArea(panel, GRAPH, Rect{.top = 30, .left = 62, .height = 350, .width = 610}), 0);
    EXPECT_EQ(area(), (std::vector<int>{62, 30, 610, 350}));
    EXPECT_EQ(reportPlotArea(panel, NUM_INT, Rect{}), UIE_WRONG_KIND);
    // Once the program sets one plot-area attribute, later reports change none of the four: left
    // and top stay 62 and 30, not the reported 2 and 1.
    SetCtrlAttribute(panel, GRAPH, ATTR_PLOT_AREA_WIDTH, 300);
    reportPlotArea(panel, GRAPH, Rect{.top = 1, .left = 2, .height = 3, .width = 4});
    EXPECT_EQ(area(), (std::vector<int>{62, 30, 300, 350})) << "the program's area stays";

    int shown = -1;
    // Label visibility starts on, and each axis keeps its own flag.
    GetCtrlAttribute(panel, GRAPH, ATTR_YLABEL_VISIBLE, shown);
    EXPECT_EQ(shown, 1);
    SetCtrlAttribute(panel, GRAPH, ATTR_YLABEL_VISIBLE, 0);
    GetCtrlAttribute(panel, GRAPH, ATTR_YLABEL_VISIBLE, shown);
    EXPECT_EQ(shown, 0);
    GetCtrlAttribute(panel, GRAPH, ATTR_XLABEL_VISIBLE, shown);
    EXPECT_EQ(shown, 1);
}

TEST_F(GraphTest, CursorsFreeAndSnappedToPoints) {
    const double x[] = {0, 10, 20, 30};
    const double y[] = {5, 6, 7, 8};
    int plot = PlotXY(panel, GRAPH, x, y, 4, {});
    double cx, cy;
    // A graph starts with no cursors, and the attribute takes 4 cursors but refuses 5.
    EXPECT_EQ(SetGraphCursor(panel, GRAPH, 1, 1, 1), UIE_NO_SUCH_ITEM) << "no cursors yet";
    EXPECT_EQ(SetCtrlAttribute(panel, GRAPH, ATTR_NUM_CURSORS, 5), UIE_BAD_VALUE);
    ASSERT_EQ(SetCtrlAttribute(panel, GRAPH, ATTR_NUM_CURSORS, 4), 0);

    // A free cursor keeps any finite point it is given; a NaN coordinate is refused.
    SetGraphCursor(panel, GRAPH, 2, 12.5, 3);
    GetGraphCursor(panel, GRAPH, 2, cx, cy);
    EXPECT_EQ(cx, 12.5);
    EXPECT_EQ(cy, 3);
    EXPECT_EQ(SetGraphCursor(panel, GRAPH, 2, NaN, 3), UIE_BAD_VALUE);

    // A snapped cursor moves to the nearest point: x 17 lies 3 from 20 and 7 from 10, so it lands
    // on (20, 7), index 2 of the plot.
    SetCursorAttribute(panel, GRAPH, 1, ATTR_CURSOR_MODE, VAL_SNAP_TO_POINT);
    SetCursorAttribute(panel, GRAPH, 1, ATTR_CROSS_HAIR_STYLE, VAL_VERTICAL_LINE);
    SetGraphCursor(panel, GRAPH, 1, 17, 0);
    GetGraphCursor(panel, GRAPH, 1, cx, cy);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 7);
    int p = 0, index = 0;
    GetGraphCursorIndex(panel, GRAPH, 1, p, index);
    EXPECT_EQ(p, plot);
    EXPECT_EQ(index, 2);
    // Index 4 is past the four points 0..3, and an unknown plot handle gives UIE_NO_SUCH_ITEM.
    EXPECT_EQ(SetGraphCursorIndex(panel, GRAPH, 1, plot, 4), UIE_INDEX_RANGE);
    EXPECT_EQ(SetGraphCursorIndex(panel, GRAPH, 1, plot + 99, 0), UIE_NO_SUCH_ITEM);
    SetGraphCursorIndex(panel, GRAPH, 1, plot, 3);
    GetGraphCursor(panel, GRAPH, 1, cx, cy);
    EXPECT_EQ(cy, 8);

    SetActiveGraphCursor(panel, GRAPH, 3);
    int active = 0;
    GetActiveGraphCursor(panel, GRAPH, active);
    EXPECT_EQ(active, 3);
    int style = 0;
    GetCursorAttribute(panel, GRAPH, 1, ATTR_CROSS_HAIR_STYLE, style);
    EXPECT_EQ(style, VAL_VERTICAL_LINE);

    std::vector<int> events;
    registerCallback("cb", [&](int, int, int event, void*, int, int) {
        events.push_back(event);
        return 0;
    });
    // Two user drags of cursor 2, the second passing true, together give one EVENT_VAL_CHANGED
    // followed by one EVENT_COMMIT.
    userDragCursor(panel, GRAPH, 2, 5, 5, false);
    userDragCursor(panel, GRAPH, 2, 6, 5, true);
    EXPECT_EQ(events, (std::vector<int>{EVENT_VAL_CHANGED, EVENT_COMMIT}));

    // Deleting the plot a snapped cursor sat on leaves that cursor on plot 0.
    DeleteGraphPlot(panel, GRAPH, plot);
    GetGraphCursorIndex(panel, GRAPH, 1, p, index);
    EXPECT_EQ(p, 0) << "a deleted plot lets go of its cursors";
}

}  // namespace
