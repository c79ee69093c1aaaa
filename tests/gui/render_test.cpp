// The gallery drawn offscreen: every control kind becomes its widget, and
// the pixels show what lists and graphs must show.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <cmath>
#include <limits>
#include <vector>

#include "gallery.h"
#include "gui/decimate.h"
#include "pixels.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/textbox.h"
#include "tests/support/temp_folder.h"

namespace guitest {
namespace {

using Render = GalleryFixture;

// Converts the tab canvas, loads two sheets into it and selects the second before settling, so
// each widget check below sees the finished layout.
TEST_F(Render, EveryControlKindBecomesItsWidget) {
    ui::ResetTextBox(panel, TEXTBOX, "line 1\nline 2");
    ASSERT_EQ(ui::EasyTab_ConvertFromCanvas(panel, TAB), TAB);
    std::vector<int> sheets;
    // sheets receives the panel handle of each loaded sheet in order; the checks below use it to
    // reach sheet B's window.
    ASSERT_EQ(ui::EasyTab_LoadPanels(panel, TAB, 0, "gallery.uir", {SHEET_A, SHEET_B}, sheets), 0);
    ui::EasyTab_SetActiveSheet(panel, TAB, 1);
    settle();

    ASSERT_TRUE(host->window(panel)->isVisible());
    EXPECT_EQ(host->window(panel)->windowTitle(), "Gallery");
    auto* numeric = qobject_cast<QDoubleSpinBox*>(widget(NUMERIC));
    ASSERT_TRUE(numeric);
    EXPECT_DOUBLE_EQ(numeric->value(), 2.5);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(STRING))->text(), "abc");
    EXPECT_EQ(qobject_cast<QLabel*>(widget(MESSAGE))->text(), "message");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widget(TEXTBOX))->toPlainText(), "line 1\nline 2");
    EXPECT_EQ(qobject_cast<QPushButton*>(widget(BUTTON))->text(), "Press");
    EXPECT_TRUE(qobject_cast<QPushButton*>(widget(TOGGLE))->isCheckable());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(widget(SWITCH))->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(RING))->currentText(), "two");
    EXPECT_EQ(qobject_cast<QListWidget*>(widget(CHECKLIST))->count(), 2);
    EXPECT_EQ(qobject_cast<QSlider*>(widget(SLIDER))->value(), 3);
    EXPECT_FALSE(widget(TIMER)->isVisibleTo(host->window(panel)));
    auto* tabs = qobject_cast<QTabWidget*>(widget(TAB));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Sheet A");
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The selected tab shows sheet B's content, while sheet B's own top-level window is not shown.
    EXPECT_EQ(tabs->currentWidget(), host->window(sheets[1])->content());
    EXPECT_FALSE(host->window(sheets[1])->isVisible());

    // Placed where the model puts them, with their labels above; rows move
    // down only as far as a label above needs.
    const QRect list = widget(LIST)->geometry();
    EXPECT_EQ(list.size(), QSize(LIST_W, LIST_H));
    EXPECT_EQ(list.left(), LIST_LEFT);
    // The top may sit up to 8 pixels below LIST_TOP, leaving room for the label drawn above it.
    EXPECT_GE(list.top(), LIST_TOP);
    EXPECT_LE(list.top(), LIST_TOP + 8);
    QLabel* listLabel = host->window(panel)->labelWidget(LIST);
    EXPECT_EQ(listLabel->text(), "List");
    EXPECT_EQ(listLabel->geometry().left(), LIST_LEFT);
    EXPECT_LT(listLabel->geometry().bottom(), list.top());

    kdtest::TempFolder folder;
    QImage image = panelImage(folder.file("gallery.png"));
    // Counts near-green pixels in a 20 × 20 patch of the panel image: over 50 while the LED is on,
    // and none after SetCtrlVal turns it off and the panel has settled and been redrawn.
    EXPECT_GT(countNear(image, QRect(560, 290, 20, 20), qRgb(0, 200, 0)), 50) << "lit LED";
    ui::SetCtrlVal(panel, LED, 0);
    settle();
    image = panelImage(folder.file("gallery.png"));
    EXPECT_EQ(countNear(image, QRect(560, 290, 20, 20), qRgb(0, 200, 0)), 0) << "dark LED";
}

TEST_F(Render, ListRowsDrawColourAndColumnEscapes) {
    ui::InsertListItem(panel, LIST, -1, "plain", 0);
    // An escape followed by fg and six hex digits sets the row's text colour, so row 1 must show
    // blue pixels and row 0, which has no escapes, neither blue nor red.
    ui::InsertListItem(panel, LIST, -1, "\033fg0000FFBlue row", 1);
    // The p150l escape places B at pixel 150 of the row instead of right after A.
    ui::InsertListItem(panel, LIST, -1, "A\033p150lB", 2);
    // A second colour escape ends the red, then a column escape puts C at pixel 200.
    ui::InsertListItem(panel, LIST, -1, "\033fgFF0000red\033fg000000 then\033p200lC", 3);
    ui::SetCtrlIndex(panel, LIST, 0);
    settle();
    auto* list = qobject_cast<QListWidget*>(widget(LIST));
    ASSERT_TRUE(list);
    // Renders only the list control at its model size; converting to RGB32 gives plain pixel
    // values for the colour predicates.
    QImage image = host->renderImage({panel, LIST, false, 0, 0}).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(LIST_W, LIST_H));
    // Item rectangles are in viewport coordinates; shifting them by the viewport's top-left places
    // them in the rendered control image.
    QPoint origin = list->viewport()->geometry().topLeft();
    auto row = [&](int i) { return list->visualItemRect(list->item(i)).translated(origin); };
    auto blue = [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90; };
    auto red = [](QRgb p) { return qRed(p) > 150 && qBlue(p) < 90 && qGreen(p) < 90; };

    EXPECT_GT(count(image, row(1), blue), 5);
    EXPECT_EQ(count(image, row(0), blue), 0);
    EXPECT_EQ(count(image, row(0), red), 0);

    QRect third = row(2);
    auto columns = [&](int from, int to) {
        return count(image, QRect(third.left() + from, third.top(), to - from, third.height()), dark);
    };
    EXPECT_GT(columns(0, 14), 0) << "A at the start";
    // Empty pixels from 16 to 148 show that B jumped to its column rather than following A.
    EXPECT_EQ(columns(16, 148), 0) << "nothing between A and the column";
    EXPECT_GT(columns(150, 166), 0) << "B at its column";

    QRect fourth = row(3);
    EXPECT_GT(count(image, QRect(fourth.left(), fourth.top(), 30, fourth.height()), red), 5);
    // From 40 to 290 pixels, past the black escape, no red may remain.
    EXPECT_EQ(count(image, QRect(fourth.left() + 40, fourth.top(), 250, fourth.height()), red), 0)
        << "a later colour escape ends the red";
    EXPECT_GT(count(image, QRect(fourth.left() + 200, fourth.top(), 14, fourth.height()), dark), 0);
}

// Axes 0..10 on a plot area of 300 x 250 pixels at (50, 20) in the graph:
// x = 0 lies at pixel 50 and each unit is 30 pixels; y = 0 at 270, 25 per unit.
struct GraphRender : GalleryFixture {
    // Maps axis units to panel-image pixels: the plot-area position from the comment above plus 10
    // on each axis, so px(3) = 10 + 50 + 90 = 150 and py(3) = 10 + 270 - 75 = 205.
    static double px(double x) { return 10 + 50 + 30 * x; }  // in the panel image
    static double py(double y) { return 10 + 270 - 25 * y; }

    // Fixes the plot area and both axis ranges before each test so px and py hold for every image.
    void SetUp() override {
        GalleryFixture::SetUp();
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_LEFT, 50);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_TOP, 20);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, 300);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_HEIGHT, 250);
        ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 10, ui::VAL_MANUAL, 0, 10);
    }
    QImage image() { return panelImage(folder.file("graph.png")); }
    kdtest::TempFolder folder;
};

// Each plot item's colour is sought at the pixel its coordinates map to, and a nearby spot off the
// item is checked to stay clear.
TEST_F(GraphRender, EveryPlotKindAndCursorAppearsWhereItsDataSays) {
    std::vector<double> diagonal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ui::PlotXY(panel, GRAPH, diagonal.data(), diagonal.data(), diagonal.size(), {.color = 0xFF0000});
    std::vector<double> level(11, 8.0);
    ui::PlotY(panel, GRAPH, level.data(), level.size(), {.color = 0x0000FF, .plotStyle = ui::VAL_FAT_LINE});
    ui::PlotLine(panel, GRAPH, 0, 2, 10, 2, 0x00C000);
    ui::PlotRectangle(panel, GRAPH, 1, 5, 3, 7, 0x000000, 0xFFFF00);
    ui::PlotOval(panel, GRAPH, 6, 4, 8, 6, 0x000000, 0x00FFFF);
    ui::PlotText(panel, GRAPH, 4, 9.6, "HH", "application", 0xFF00FF, ui::VAL_TRANSPARENT);
    double barX = 9, barY = 3;
    // A single vertical bar at x 9 rising from 0 to 3: orange at y 1.5, none at 4.5.
    ui::PlotXY(panel, GRAPH, &barX, &barY, 1, {.color = 0xFF8000, .plotStyle = ui::VAL_VERTICAL_BAR});
    double dotX = 0.5, dotY = 9.5;
    ui::PlotXY(panel, GRAPH, &dotX, &dotY, 1,
               {.color = 0x804000, .plotStyle = ui::VAL_SCATTER, .pointStyle = ui::VAL_SOLID_SQUARE});
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_NUM_CURSORS, 2);
    ui::SetCursorAttribute(panel, GRAPH, 1, ui::ATTR_CURSOR_COLOR, 0x00A0A0);
    ui::SetCursorAttribute(panel, GRAPH, 1, ui::ATTR_CROSS_HAIR_STYLE, ui::VAL_VERTICAL_LINE);
    // Cursor 1 draws a vertical line at x 5.5; cursor 2 below draws a horizontal line at y 0.6.
    ui::SetGraphCursor(panel, GRAPH, 1, 5.5, 1);
    ui::SetCursorAttribute(panel, GRAPH, 2, ui::ATTR_CURSOR_COLOR, 0x8000FF);
    ui::SetCursorAttribute(panel, GRAPH, 2, ui::ATTR_CROSS_HAIR_STYLE, ui::VAL_HORIZONTAL_LINE);
    ui::SetGraphCursor(panel, GRAPH, 2, 1, 0.6);
    settle();
    QImage img = image();

    EXPECT_GT(countNear(img, around(px(3), py(3)), qRgb(255, 0, 0)), 0) << "XY line at (3, 3)";
    EXPECT_EQ(countNear(img, around(px(3), py(6)), qRgb(255, 0, 0)), 0);
    EXPECT_GT(countNear(img, around(px(6), py(8), 1), qRgb(0, 0, 255)), 3) << "fat Y line at 8";
    EXPECT_GT(countNear(img, around(px(8.5), py(2)), qRgb(0, 192, 0)), 0) << "line item at y = 2";
    EXPECT_GT(countNear(img, around(px(2), py(6)), qRgb(255, 255, 0)), 20) << "filled rectangle";
    EXPECT_GT(countNear(img, around(px(7), py(5)), qRgb(0, 255, 255)), 20) << "filled oval";
    // (6.1, 4.1) lies inside the oval's bounding box from (6, 4) to (8, 6) but outside the
    // ellipse.
    EXPECT_EQ(countNear(img, around(px(6.1), py(4.1), 1), qRgb(0, 255, 255)), 0) << "oval corners stay empty";
    EXPECT_GT(countNear(img, QRect(int(px(4)), int(py(9.6)), 25, 16), qRgb(255, 0, 255)), 5) << "text";
    EXPECT_GT(countNear(img, around(px(9), py(1.5)), qRgb(255, 128, 0)), 10) << "bar from 0 to its value";
    EXPECT_EQ(countNear(img, around(px(9), py(4.5)), qRgb(255, 128, 0)), 0);
    EXPECT_GT(countNear(img, around(px(0.5), py(9.5)), qRgb(128, 64, 0)), 10) << "scatter point marker";
    // The strip runs from py(10) = 30 down 250 pixels, the plot height; more than 200 of its 750
    // pixels must be cursor-coloured.
    EXPECT_GT(countNear(img, QRect(int(px(5.5)) - 1, int(py(10)), 3, 250), qRgb(0, 160, 160)), 200)
        << "vertical cursor line across the plot area";
    // Likewise the horizontal cursor must cover most of a 3-pixel strip as wide as the plot area.
    EXPECT_GT(countNear(img, QRect(int(px(0)), int(py(0.6)) - 1, 300, 3), qRgb(128, 0, 255)), 250)
        << "horizontal cursor line";
}

// A data cursor (short cross) and a zoom cursor (long cross) of one colour
// must not look alike: only the long one reaches the frame.
TEST_F(GraphRender, AShortCrossStaysShortAndALongCrossSpansTheArea) {
    ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_NUM_CURSORS, 2);
    const struct {
        int style;
        double x, y;
    } cursors[] = {{ui::VAL_SHORT_CROSS, 3, 3}, {ui::VAL_LONG_CROSS, 7, 7}};
    for (int c = 0; c < 2; ++c) {
        ui::SetCursorAttribute(panel, GRAPH, c + 1, ui::ATTR_CURSOR_COLOR, 0x0000FF);
        ui::SetCursorAttribute(panel, GRAPH, c + 1, ui::ATTR_CROSS_HAIR_STYLE, cursors[c].style);
        ui::SetGraphCursor(panel, GRAPH, c + 1, cursors[c].x, cursors[c].y);
    }
    settle();
    const QImage img = image();
    const QRgb blue = qRgb(0, 0, 255);
    // Short cross at (3, 3): seen 10 pixels out on each arm, absent near the frame.
    for (QPointF arm : {QPointF(10, 0), QPointF(-10, 0), QPointF(0, 10), QPointF(0, -10)})
        EXPECT_GT(countNear(img, around(px(3) + arm.x(), py(3) + arm.y(), 1), blue), 2) << arm.x() << "," << arm.y();
    // py(9.5) = 42.5 is near the top frame, far above the cross at py(3) = 205.
    EXPECT_EQ(countNear(img, around(px(3), py(9.5)), blue), 0) << "short cross runs up to the frame";
    EXPECT_EQ(countNear(img, around(px(0.5), py(3)), blue), 0) << "short cross runs to the left edge";
    // Long cross at (7, 7): both lines from frame to frame.
    EXPECT_GT(countNear(img, around(px(7), py(0.3)), blue), 0);
    EXPECT_GT(countNear(img, around(px(0.3), py(7)), blue), 0);
}

TEST_F(GraphRender, AutoscaleFollowsTheDataWithRoomToTheFrameAndAGapBreaksTheTrace) {
    ui::SetAxisScalingMode(panel, GRAPH, ui::VAL_LEFT_YAXIS, ui::VAL_AUTOSCALE, 0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> y{100, 100, 100, nan, nan, nan, 200, 200, 200, 200, 200};
    ui::PlotY(panel, GRAPH, y.data(), y.size(), {.color = 0xFF0000});
    settle();
    QImage img = image();
    // Autoscaled Y runs from 100 to 200 with 3 % of that to spare at either
    // end: the trace stands clear of the frame (y = 0 and 10 in the helpers).
    const double low = 10 * 3.0 / 106, high = 10 - low;
    EXPECT_GT(countNear(img, around(px(1), py(low)), qRgb(255, 0, 0)), 0);
    EXPECT_GT(countNear(img, around(px(8), py(high)), qRgb(255, 0, 0)), 0);
    // A 4-pixel band around each frame edge must hold no trace, which fails if the margin is lost.
    for (double edge : {0.0, 10.0})
        EXPECT_EQ(countNear(img, QRect(int(px(0)), int(py(edge)) - 2, int(px(10) - px(0)), 4), qRgb(255, 0, 0)), 0)
            << "trace on the frame at " << edge;
    // The NaNs at indices 3 to 5 split the trace; a joining segment from x 2 to 6 would cross this
    // box between x 3.3 and 5.7.
    EXPECT_EQ(
        countNear(img, QRect(int(px(3.3)), int(py(9)), int(px(5.7) - px(3.3)), int(py(1) - py(9))), qRgb(255, 0, 0)), 0)
        << "nothing drawn across the gap";
}

TEST_F(GraphRender, AMillionPointsShowTheirWholeEnvelope) {
    std::vector<double> y(1000000);
    // Alternating 2 and 8 puts about 3333 points into each of the 300 plot columns, so every
    // column's drawn span must reach both values.
    for (size_t i = 0; i < y.size(); ++i) y[i] = i % 2 ? 8 : 2;
    y[500000] = 9.5;  // one spike among a million must stay visible
    ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 999999, ui::VAL_MANUAL, 0, 10);
    ui::PlotY(panel, GRAPH, y.data(), y.size(), {.color = 0x0000FF});
    settle();
    QImage img = image();
    for (int column : {70, 150, 250, 340}) {
        // From py(7.8) = 85 to py(2.2) = 225, every one of the 140 pixels in the column must be
        // blue, so no column shows a thinned envelope.
        int covered = countNear(img, QRect(column, int(py(7.8)), 1, int(py(2.2) - py(7.8))), qRgb(0, 0, 255));
        EXPECT_EQ(covered, int(py(2.2) - py(7.8))) << "column " << column;
    }
    // Index 500000 maps to x ≈ 5.000005, pixel 210; the same height at x 2 stays empty, so only
    // the spike reaches 9.5.
    double spike = px(500000 * 10.0 / 999999);
    EXPECT_GT(countNear(img, QRect(int(spike) - 1, int(py(9.5)), 3, 2), qRgb(0, 0, 255)), 0);
    EXPECT_EQ(countNear(img, QRect(int(px(2)), int(py(9.5)), 3, 2), qRgb(0, 0, 255)), 0);
}

// Tests the reduction directly on a 100 × 100 area covering 10000 x units, 100 samples per pixel
// column.
TEST(TracePolylines, KeepsEachColumnsExtremesAndSplitsAtGaps) {
    gui::GraphFrame f;
    f.area = QRectF(0, 0, 100, 100);
    f.xmin = 0;
    f.xmax = 10000;
    f.ymin = 0;
    f.ymax = 100;
    std::vector<double> y(10000);
    // Multiples of 37 modulo 101 cover 0 to 100, so values run from 0 to 99 and both extremes
    // occur.
    for (size_t i = 0; i < y.size(); ++i) y[i] = static_cast<double>((i * 37) % 101) * 0.99;
    y[5000] = std::numeric_limits<double>::quiet_NaN();
    auto stretches = gui::tracePolylines(nullptr, y.data(), y.size(), f);
    // The NaN at index 5000 splits the trace into two stretches.
    ASSERT_EQ(stretches.size(), 2u);
    size_t points = 0;
    double top = 1e9, bottom = -1e9;
    for (const auto& s : stretches) {
        points += static_cast<size_t>(s.size());
        for (const QPointF& p : s) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    }
    // At most 416 points remain from 10000 inputs: no more than four per column for 104 columns.
    EXPECT_LE(points, 4u * 104u);
    // Screen y grows downward, so the smallest pixel y must belong to the largest value, 99, and
    // the largest pixel y to the smallest value, 0.
    EXPECT_NEAR(top, f.py(99), 1e-9);
    EXPECT_NEAR(bottom, f.py(0), 1e-9);

    // Short traces are drawn point by point.
    double few[] = {1, 2, 3};
    auto exact = gui::tracePolylines(nullptr, few, 3, f);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].size(), 3);
}

}  // namespace
}  // namespace guitest
