// Where a graph's parts go: the plot area takes the control less the room of
// its title, tick labels and axis names, and follows the control's size; no
// label is cut at the control's edge or runs into another or into an axis
// name. The Qt graph tells the model where it put the plot area.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "gallery.h"
#include "graph_checks.h"
#include "gui/graph_frame.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/view.h"

namespace guitest {
namespace {

ui::Control mainGraph(int width, int height) {
    ui::Control c;
    c.kind = ui::CtrlKind::Graph;
    c.rect = {70, 10, height, width};
    c.label = "Time plot   Presented values were averaged over 1.000000 seconds";
    c.graph.x.name = "Time";
    c.graph.y.name = "U / V";
    c.graph.x.autoscale = c.graph.y.autoscale = false;
    c.graph.x.min = 0;
    c.graph.x.max = 1080;
    c.graph.y.min = 229.2;
    c.graph.y.max = 229.9585;
    return c;
}

// Record times every 72 records over 1080, as the time axis puts them.
void timeLabels(ui::Axis& x, const char* format) {
    x.useLabelStrings = true;
    for (int k = 0; k < 15; ++k) {
        char text[40];
        std::snprintf(text, sizeof text, format, 10 + k / 5, (k % 5) * 12);
        x.labels.push_back({text, 72.0 * k});
    }
}

TEST(GraphLayout, ThePlotAreaTakesTheControlLessItsLabelsAndGrowsWithIt) {
    for (QSizeF size : {QSizeF(700, 440), QSizeF(1400, 880), QSizeF(300, 180)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        ui::Control c = mainGraph(700, 440);
        const gui::GraphLayout l = gui::layoutGraph(c, size, gui::graphFont());
        expectReadable(l, size);
        const QRectF& a = l.frame.area;
        EXPECT_GT(a.width(), size.width() - 110);
        EXPECT_GT(a.height(), size.height() - 90);
        EXPECT_GE(l.yLabels.size(), 3u);
        EXPECT_GE(l.xLabels.size(), 3u);
        // The Y labels show the whole value, to the step.
        for (const gui::PlacedText& t : l.yLabels) EXPECT_TRUE(t.text.startsWith("229.")) << t.text.toStdString();
    }
}

TEST(GraphLayout, DenseTimeLabelsAreThinnedAndStayInside) {
    for (const char* format : {"%02d:%02d", "04-03-2024 %02d:%02d:00"}) {
        ui::Control c = mainGraph(700, 440);
        timeLabels(c.graph.x, format);
        const QSizeF size(700, 440);
        const gui::GraphLayout l = gui::layoutGraph(c, size, gui::graphFont());
        expectReadable(l, size);
        ASSERT_GE(l.xLabels.size(), 3u) << format;
        EXPECT_LT(l.xLabels.size(), 16u) << format;
        EXPECT_EQ(l.xLabels.front().text.toStdString(), c.graph.x.labels.front().text);
        EXPECT_EQ(l.xGrid.size(), l.xLabels.size());
    }
}

TEST(GraphLayout, APlaneDiagramKeepsOneScaleOnBothAxes) {
    // Phasors: both axes over one range, in a control wider or taller than square.
    for (QSizeF size : {QSizeF(330, 270), QSizeF(630, 470), QSizeF(300, 420)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ui::Control c = mainGraph(330, 270);
        c.label = "Vector diagram (voltage)";
        c.graph.x.name = c.graph.y.name = "";
        c.graph.x.min = c.graph.y.min = -345;
        c.graph.x.max = c.graph.y.max = 345;
        const gui::GraphLayout l = gui::layoutGraph(c, size, gui::graphFont());
        expectReadable(l, size);
        const QRectF& a = l.frame.area;
        EXPECT_DOUBLE_EQ(a.width(), a.height());
        EXPECT_GT(std::min(a.width(), a.height()), std::min(size.width(), size.height()) - 90);
        EXPECT_DOUBLE_EQ(l.frame.px(100) - l.frame.px(0), l.frame.py(0) - l.frame.py(100));
    }
}

TEST(GraphLayout, ATitleTooWideForItsGraphGoesWholeOntoTwoLines) {
    const std::string dated = "Vector diagram (voltage),  04-03-2024 00:00:00";
    struct Case {
        std::string label;
        QSizeF size;
        int lines;  // 0: elided on one line
    } cases[] = {
        {dated, {630, 270}, 1},
        {dated, {330, 270}, 2},
        {"Time plot   Presented values were averaged over 1.000000 seconds", {300, 270}, 2},
        {"Vectordiagram(voltage),04-03-2024", {120, 270}, 0},
        {dated, {330, 150}, 0},  // too low to give a second line
    };
    auto letters = [](QString s) { return s.remove('\n').remove(' '); };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label + " at " + std::to_string(k.size.width()) + "x" + std::to_string(k.size.height()));
        ui::Control c = mainGraph(330, 270);
        c.label = k.label;
        const gui::GraphLayout l = gui::layoutGraph(c, k.size, gui::graphFont());
        expectReadable(l, k.size);
        const QString& shown = l.title.text;
        if (k.lines == 0) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            continue;
        }
        EXPECT_EQ(shown.count('\n') + 1, k.lines) << shown.toStdString();
        EXPECT_EQ(letters(shown), letters(QString::fromStdString(k.label)));
    }
    // Broken after its comma, the date and time stay together.
    ui::Control c = mainGraph(330, 270);
    c.label = dated;
    EXPECT_EQ(gui::layoutGraph(c, QSizeF(330, 270), gui::graphFont()).title.text.toStdString(),
              "Vector diagram (voltage),\n04-03-2024 00:00:00");
}

TEST(GraphLayout, AnAreaTheProgramSetIsKeptAndScaled) {
    ui::Control c = mainGraph(400, 300);
    c.graph.plotArea = {20, 50, 250, 300};
    c.graph.plotAreaSet = true;
    gui::GraphLayout l = gui::layoutGraph(c, QSizeF(800, 600), gui::graphFont());
    EXPECT_EQ(l.frame.area, QRectF(100, 40, 600, 500));
    // Set but larger than the control: laid out as if not set.
    c.graph.plotArea = {20, 50, 250, 500};
    l = gui::layoutGraph(c, QSizeF(400, 300), gui::graphFont());
    EXPECT_GT(l.frame.area.width(), 250);
    expectReadable(l, QSizeF(400, 300));
}

TEST(GraphLayout, HiddenYLabelsLeaveOnlyTheNamesRoom) {
    ui::Control c = mainGraph(650, 200);
    c.label = "Time overview";
    c.graph.y.name.clear();
    c.graph.y.labelsVisible = false;
    timeLabels(c.graph.x, "%02d:%02d:00");
    const QSizeF size(650, 200);
    const gui::GraphLayout l = gui::layoutGraph(c, size, gui::graphFont());
    expectReadable(l, size);
    EXPECT_TRUE(l.yLabels.empty());
    EXPECT_LT(l.frame.area.left(), 12);
    // The last label of the range stays whole inside the control.
    ASSERT_FALSE(l.xLabels.empty());
    EXPECT_LE(l.xLabels.back().box.right(), size.width());
}

TEST(GraphLayout, TheYNameIsShownWholeTurnedOnOneOrTwoLines) {
    const std::string two = " Utrms1 / V Utrms2 / V";
    const struct {
        std::string name;
        QSizeF size;
        int lines;
    } cases[] = {
        {two, {700, 440}, 1},
        {two, {300, 130}, 2},
        {" Unbalance / %", {700, 440}, 1},
        {"Wahrscheinlichkeit / %", {300, 135}, 2},
    };
    auto letters = [](QString s) { return s.remove('\n').remove(' '); };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name + " at " + std::to_string(k.size.height()));
        ui::Control c = mainGraph(700, 440);
        c.graph.y.name = k.name;
        const gui::GraphLayout l = gui::layoutGraph(c, k.size, gui::graphFont());
        expectReadable(l, k.size);
        EXPECT_EQ(l.yName.text.count('\n') + 1, k.lines) << l.yName.text.toStdString();
        EXPECT_EQ(letters(l.yName.text), letters(QString::fromStdString(k.name)));
        EXPECT_FALSE(l.yName.text.startsWith(' '));
    }
}

TEST(GraphLayout, AnAutoscaledAxisLeavesRoomBetweenItsValuesAndTheFrame) {
    const struct {
        bool autoscale;
        double low, high;           // the values plotted (manual: the range set)
        bool roomBelow, roomAbove;  // the frame lies beyond them
    } cases[] = {
        {true, 229.2, 229.9, true, true},
        {true, -5, 12, true, true},
        {true, 0, 100, false, true},  // bars and histograms stand on zero
        {false, 229.2, 229.9, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.low) + (k.autoscale ? " autoscaled" : " manual"));
        ui::Control c = mainGraph(700, 440);
        c.graph.y.autoscale = k.autoscale;
        c.graph.y.min = k.low;
        c.graph.y.max = k.high;
        ui::Plot plot;
        plot.y = std::make_shared<std::vector<double>>(std::vector<double>{k.low, k.high});
        c.graph.plots.push_back(plot);
        const gui::GraphLayout l = gui::layoutGraph(c, QSizeF(700, 440), gui::graphFont());
        expectReadable(l, QSizeF(700, 440));
        EXPECT_EQ(l.frame.py(k.low) < l.frame.area.bottom() - 5, k.roomBelow);
        EXPECT_EQ(l.frame.py(k.high) > l.frame.area.top() + 5, k.roomAbove);
        EXPECT_NEAR(l.frame.py(k.low), l.frame.area.bottom(), k.roomBelow ? 20 : 0.5);
        EXPECT_NEAR(l.frame.py(k.high), l.frame.area.top(), k.roomAbove ? 20 : 0.5);
    }
    // Nothing plotted: the axis's own range, as it is.
    ui::Control empty = mainGraph(700, 440);
    empty.graph.y.autoscale = true;
    const gui::GraphFrame f = gui::layoutGraph(empty, QSizeF(700, 440), gui::graphFont()).frame;
    EXPECT_EQ(f.ymin, empty.graph.y.min);
    EXPECT_EQ(f.ymax, empty.graph.y.max);
}

// An emptied graph shows no numbers of the values it no longer holds: an
// autoscaled axis without data has no labels (its room and its grid stay);
// a manual range and the program's label strings keep theirs.
TEST(GraphLayout, AnAutoscaledAxisWithoutDataShowsNoNumbers) {
    const struct {
        const char* what;
        bool autoscale, plotted, labelStrings;
        bool xLabels, yLabels;
    } cases[] = {
        {"autoscaled, emptied", true, false, false, false, false},
        {"autoscaled, plotted", true, true, false, true, true},
        {"manual, emptied", false, false, false, true, true},
        {"autoscaled with time labels, emptied", true, false, true, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ui::Control c = mainGraph(700, 440);
        c.graph.x.autoscale = c.graph.y.autoscale = k.autoscale;
        if (k.labelStrings) timeLabels(c.graph.x, "%02d:%02d");
        if (k.plotted) {
            ui::Plot plot;
            plot.y = std::make_shared<std::vector<double>>(std::vector<double>{229.3, 229.8});
            c.graph.plots.push_back(plot);
        }
        const gui::GraphLayout l = gui::layoutGraph(c, QSizeF(700, 440), gui::graphFont());
        EXPECT_EQ(!l.xLabels.empty(), k.xLabels);
        EXPECT_EQ(!l.yLabels.empty(), k.yLabels);
        EXPECT_GT(l.frame.area.left(), 20) << "the room of the labels stays";
    }
}

struct LaidOutGraph : GalleryFixture {};

TEST_F(LaidOutGraph, TheModelReadsBackTheAreaTheScreenShows) {
    ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 10, ui::VAL_MANUAL, 0, 10);
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_XNAME, std::string("Time"));
    settle();
    QWidget* graph = host->controlWidget(panel, GRAPH);
    ASSERT_NE(graph, nullptr);
    graph->repaint();
    const gui::GraphFrame f = gui::graphFrame(*ui::snapshotControl(panel, GRAPH), QSizeF(graph->size()));
    int left = 0, top = 0, width = 0, height = 0;
    ui::GetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_LEFT, left);
    ui::GetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_TOP, top);
    ui::GetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, width);
    ui::GetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_HEIGHT, height);
    EXPECT_NEAR(left, f.area.left(), 1);
    EXPECT_NEAR(top, f.area.top(), 1);
    EXPECT_NEAR(width, f.area.width(), 1);
    EXPECT_NEAR(height, f.area.height(), 1);
    EXPECT_GT(width, GRAPH_W - 110);

    // A program's own area is not overwritten by the screen.
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, 200);
    settle();
    graph->repaint();
    ui::GetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, width);
    EXPECT_EQ(width, 200);
}

}  // namespace
}  // namespace guitest
