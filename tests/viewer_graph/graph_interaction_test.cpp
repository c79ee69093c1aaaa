// The main graph's time axis, data cursors and their read-outs, the zoom
// commands, the rubber band, the restore, the context menu and Ctrl+C,
// driven headless and read back from the graph.
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/menus.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "shared/datetime_words.h"
#include "tests/viewer_graph/graph_fixture.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace graphtest {
namespace {

using namespace viewer::mainpanel;

// A dip in the middle of a flat line, and a ramp.
float dipAndRamp(int c, int j) {
    // Channel 0 runs 230 + j % 7, so it cycles 230 to 236, with one dip to 180 at record 600.
    // Every other channel is the record index. Record 6 is the first 236, and record 600 is the
    // only minimum.
    if (c == 0) return j == 600 ? 180.0f : 230.0f + static_cast<float>(j % 7);
    return static_cast<float>(j);
}

// Shorthand for the zoom bookkeeping these tests check: graphZoomed and the saved X maximum.
viewer::GraphAxisState& axisState() { return viewer::viewerState().graphAxis; }

// Each test starts from 1000 records one second apart from 12:00:00, so record 999 falls at
// 12:16:39. As the read-outs show, item 0 plots the dip channel and item 1 the ramp, whose Y
// equals its record index.
struct GraphInteraction : GraphTest {
    void SetUp() override {
        periodic(1000, 1.0f, dipAndRamp);
        giveItems({"U1 / V", "Ramp / 1", "I1 / A"});
    }
    // The cursor is made active before the drag, so the move is handled as the active cursor's.
    // The final true ends the drag, as the last step of band does.
    void cursorAt(int cursor, double x, double y) {
        ui::SetActiveGraphCursor(main(), kGraph, cursor);
        ASSERT_EQ(ui::userDragCursor(main(), kGraph, cursor, x, y, true), 0);
    }
    // Stays -1 if the menu bar writes nothing, so a failed read stands apart from 0 and 1.
    int menuChecked() {
        int checked = -1;
        ui::GetMenuBarAttribute(viewer::viewerPanels().mainMenuBar, viewer::mainmenu::kDateWithTime, ui::ATTR_CHECKED,
                                checked);
        return checked;
    }
};

// The graph as the front end reports it once drawn: 900 pixels wide.
void reportWidePlotArea(int panel) {
    // Tests that compare exact label lists call this before the labels are made.
    ui::reportPlotArea(panel, graphtest::GraphTest::kGraph, ui::Rect{40, 20, 440, 900});
}

// Checking item 0 fixes X from 0 to 999 with a label every 120 records, which is two minutes. Only
// the first label carries the date.
TEST_F(GraphInteraction, TheTimeAxisLabelsWholeMinutesAndTheDateOnRequest) {
    reportWidePlotArea(main());
    check(0);
    const Range x = axis(ui::VAL_XAXIS);
    EXPECT_EQ(x.mode, ui::VAL_MANUAL);
    EXPECT_EQ(x.min, 0);
    EXPECT_EQ(x.max, 999);  // the last record: the range ends with the data
    int divisions = 0;
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_XDIVISIONS, divisions);
    EXPECT_EQ(divisions, 6);
    const std::vector<std::pair<std::string, double>> everyTwoMinutes{
        {"04-03-2024 12:00", 0}, {"12:02", 120}, {"12:04", 240}, {"12:06", 360}, {"12:08", 480},
        {"12:10", 600},          {"12:12", 720}, {"12:14", 840}, {"12:16", 960}};
    EXPECT_EQ(xLabels(), everyTwoMinutes);

    // The menu item puts the date on every label, as label 1 shows, and leaves the X range alone.
    // Choosing it again flips the date back off.
    ASSERT_EQ(ui::userChooseMenuItem(viewer::viewerPanels().mainMenuBar, viewer::mainmenu::kDateWithTime, main()), 0);
    EXPECT_EQ(menuChecked(), 1);
    ASSERT_EQ(xLabels().size(), everyTwoMinutes.size());
    EXPECT_EQ(xLabels()[1], (std::pair<std::string, double>{"04-03-2024 12:02", 120}));
    EXPECT_EQ(axis(ui::VAL_XAXIS).max, 999);

    ASSERT_EQ(ui::userChooseMenuItem(viewer::viewerPanels().mainMenuBar, viewer::mainmenu::kDateWithTime, main()), 0);
    EXPECT_EQ(menuChecked(), 0);
    EXPECT_EQ(xLabels(), everyTwoMinutes);
}

// Three days at ten minutes a record, 900 pixels wide: a label every twelve
// hours, at midnight and noon, each new day with its date.
TEST_F(GraphInteraction, ATimeAxisOverDaysTicksAtWholeHalfDaysAndDatesEachDay) {
    // Replaces the list SetUp made and keeps its dataKind of 1. Record j falls at 12:00 plus 10·j
    // minutes. So j = 72 is 1440 minutes on, midnight of the 5th, and j = 431 is 11:50 on the 7th.
    viewer::AnalysisState& a = viewer::viewerState().analysis;
    a.recordList = lst::ListCreate(sizeof(Record3));
    a.analysisResolution = 600;
    for (int j = 0; j < 432; ++j) {
        const int minutes = 12 * 60 + 10 * j;
        Record3 r{kd::makeDateWord(2024, 3, 4 + minutes / 1440),
                  kd::makeTimeWord(minutes % 1440 / 60, minutes % 60, 0),
                  {230, 1, 2}};
        lst::ListInsert(a.recordList, r);
    }
    reportWidePlotArea(main());
    check(0);
    // Labels fall every 72 records, which is twelve hours. Each midnight label carries its new
    // date, and the noon labels do not.
    EXPECT_EQ(xLabels(), (std::vector<std::pair<std::string, double>>{{"04-03-2024 12:00", 0},
                                                                      {"05-03-2024 00:00", 72},
                                                                      {"12:00", 144},
                                                                      {"06-03-2024 00:00", 216},
                                                                      {"12:00", 288},
                                                                      {"07-03-2024 00:00", 360}}));
}

TEST_F(GraphInteraction, AClockAxisIsNotNamedInSeconds) {
    const struct {
        const char* before;
        int mode;
        const char* after;
    } cases[] = {{"Time, s", 1, "Time"}, {"Zeit, s", 1, "Time"}, {"Time, s", 0, "Time, s"}, {"Hours", 1, "Hours"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " in mode " + std::to_string(c.mode));
        ui::SetCtrlAttribute(main(), kGraph, ui::ATTR_XNAME, std::string(c.before));
        viewer::graph::SetXAxisMode(c.mode, 0, 1);
        EXPECT_EQ(graphText(ui::ATTR_XNAME), c.after);
    }
}

// The red cursor sits at record 0. Mode 0 autoscales X and prints the read-out as a plain number,
// while the clock axis's label strings stay.
TEST_F(GraphInteraction, ANumericAxisKeepsItsLabelsButShowsNumbersAndRefreshesTheReadouts) {
    check(0);
    toggle(kRedCursor, 1);
    EXPECT_EQ(text(kRedX), "04-03-2024 12:00:00");
    const auto labels = xLabels();
    ASSERT_FALSE(labels.empty());
    viewer::graph::SetXAxisMode(0, 0, 1);
    EXPECT_EQ(axis(ui::VAL_XAXIS).mode, ui::VAL_AUTOSCALE);
    EXPECT_EQ(xLabels(), labels);
    EXPECT_EQ(text(kRedX), "0.000000");
}

// With no item checked, the toggle switches nothing: the X read-out and the cursor colour stay as
// they were, and the minimum button is dimmed.
TEST_F(GraphInteraction, ARedCursorOnAnEmptyLegendDoesNothing) {
    toggle(kRedCursor, 1);
    EXPECT_EQ(dimmed(kRedX), 0);  // as the resource leaves it: nothing was switched
    EXPECT_EQ(dimmed(kRedMin), 1);
    int color = -1;
    ui::GetCursorAttribute(main(), kGraph, 1, ui::ATTR_CURSOR_COLOR, color);
    EXPECT_EQ(color, 0);
}

// Switching the red cursor on makes it red and snapping, and it reads record 0: 230 at 12:00:00.
TEST_F(GraphInteraction, DataCursorsReadRecordTimesAndValues) {
    check(0);
    toggle(kRedCursor, 1);
    EXPECT_EQ(dimmed(kRedMin), 0);
    int color = 0, mode = 0;
    ui::GetCursorAttribute(main(), kGraph, 1, ui::ATTR_CURSOR_COLOR, color);
    ui::GetCursorAttribute(main(), kGraph, 1, ui::ATTR_CURSOR_MODE, mode);
    EXPECT_EQ(color, 0xFF0000);
    EXPECT_EQ(mode, ui::VAL_SNAP_TO_POINT);
    EXPECT_EQ(text(kRedX), "04-03-2024 12:00:00");
    EXPECT_EQ(text(kRedY), "230.000000");
    // For record 999, the time is 12:00:00 plus 999 s, which is 12:16:39. The value is 230 + 999 %
    // 7, so 230 + 5 = 235.
    cursorAt(1, 999, 0);
    EXPECT_EQ(text(kRedX), "04-03-2024 12:16:39");
    EXPECT_EQ(text(kRedY), "235.000000");
    // By now the output target names the graph control.
    EXPECT_EQ(viewer::viewerState().outputTarget.outputTargetControl, kGraph);
    // One data cursor on: the differences stay off.
    EXPECT_EQ(dimmed(kDifference), 1);
    EXPECT_EQ(dimmed(kCursorFrame), 0);
    // Off again, the read-outs and the cursor frame are dimmed, and the cursor turns light grey.
    toggle(kRedCursor, 0);
    EXPECT_EQ(dimmed(kRedX), 1);
    EXPECT_EQ(dimmed(kCursorFrame), 1);
    ui::GetCursorAttribute(main(), kGraph, 1, ui::ATTR_CURSOR_COLOR, color);
    EXPECT_EQ(color, 0xE0E0E0);
}

TEST_F(GraphInteraction, DifferencesAreTheOtherCursorLessTheActiveOne) {
    check(1);
    toggle(kRedCursor, 1);
    toggle(kBlackCursor, 1);
    EXPECT_EQ(dimmed(kDifference), 0);
    toggle(kDifference, 1);
    // On the ramp, Y equals the record. Red is at 100 and black at 160, and black is active, so dX
    // is 60 s and dY is red less black: 100 − 160 = −60.
    cursorAt(1, 100, 0);
    cursorAt(2, 160, 0);
    EXPECT_EQ(text(kDeltaX), "00:01:00");
    EXPECT_EQ(text(kDeltaY), "-60.000000");  // red less black: black was active
    // Red is now active at 130, so dY is black less red: 160 − 130 = 30, over 30 s.
    cursorAt(1, 130, 0);
    EXPECT_EQ(text(kDeltaX), "00:00:30");
    EXPECT_EQ(text(kDeltaY), "30.000000");
    toggle(kDifference, 1);  // the toggle's own read-out: black less red, by records
    EXPECT_EQ(text(kDeltaX), "00:00:30");
    EXPECT_EQ(text(kDeltaY), "30.000000");
    // Switching black off also switches the difference toggle off and dims it, so no stale
    // difference stays in view.
    toggle(kBlackCursor, 0);
    int difference = 1;
    ui::GetCtrlVal(main(), kDifference, difference);
    EXPECT_EQ(difference, 0);
    EXPECT_EQ(dimmed(kDifference), 1);
    EXPECT_EQ(dimmed(kDeltaX), 1);
}

// The differences never show positions the cursors have left: dimmed while
// a cursor or the difference toggle is off, refilled by every move and switch.
TEST_F(GraphInteraction, DifferencesFollowACursorSwitchedOffAndOnAgain) {
    check(1);
    toggle(kRedCursor, 1);
    cursorAt(1, 100, 0);
    toggle(kBlackCursor, 1);
    cursorAt(2, 400, 0);
    toggle(kDifference, 1);
    // Red at 100 and black at 400 are 300 s apart: five minutes.
    EXPECT_EQ(text(kDeltaX), "00:05:00");
    // Off and on again leaves the difference toggle off, as the first step's dimmed read-outs
    // show, but the toggle is enabled again.
    toggle(kBlackCursor, 0);
    toggle(kBlackCursor, 1);
    EXPECT_EQ(dimmed(kDifference), 0);
    const struct {
        const char* step;
        int blackX;
        bool pressDifference, shown;
        const char* dx;
        const char* dy;
    } steps[] = {
        {"black moved, toggle off", 700, false, false, "00:10:00", "-600.000000"},
        {"toggle on", 700, true, true, "00:10:00", "600.000000"},
        {"black moved, toggle on", 250, false, true, "00:02:30", "-150.000000"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        cursorAt(2, s.blackX, 0);
        if (s.pressDifference) toggle(kDifference, 1);
        EXPECT_EQ(dimmed(kDeltaX), s.shown ? 0 : 1);
        EXPECT_EQ(dimmed(kDeltaY), s.shown ? 0 : 1);
        EXPECT_EQ(text(kDeltaX), s.dx);
        EXPECT_EQ(text(kDeltaY), s.dy);
    }
    // Switching the red cursor on again refills from its position.
    toggle(kRedCursor, 0);
    EXPECT_EQ(dimmed(kDeltaX), 1);
    ui::SetGraphCursor(main(), kGraph, 1, 50, 0);
    toggle(kRedCursor, 1);
    EXPECT_EQ(text(kDeltaX), "00:03:20");
    EXPECT_EQ(text(kDeltaY), "200.000000");
}

// Records that are not evenly spaced (a pause of 5 s after record 500): dX
// is the time between the records the two X read-outs show, from the
// difference toggle and from a cursor's move alike, never records counted
// times the resolution.
TEST_F(GraphInteraction, TheDifferenceIsTheTimeBetweenTheRecordsTheCursorsShow) {
    viewer::AnalysisState& a = viewer::viewerState().analysis;
    a.recordList = lst::ListCreate(sizeof(Record3));
    for (int j = 0; j < 1000; ++j) {
        // Five seconds are skipped after record 499. Record 499 falls at 12:08:19 and record 500
        // at 12:08:25, six seconds apart for one record. Resolution stays 1 from SetUp, so
        // counting records would give 1 s. Likewise 400 to 700 spans 305 s, not 300.
        const int seconds = j + (j >= 500 ? 5 : 0);
        Record3 r{kd::makeDateWord(2024, 3, 4),
                  kd::makeTimeWord(12, seconds / 60, seconds % 60),
                  {static_cast<float>(j), 1, 2}};
        lst::ListInsert(a.recordList, r);
    }
    check(0);
    toggle(kRedCursor, 1);
    toggle(kBlackCursor, 1);
    const struct {
        double red, black;
        const char *redX, *blackX, *dx;
    } cases[] = {
        {100, 160, "04-03-2024 12:01:40", "04-03-2024 12:02:40", "00:01:00"},
        {400, 700, "04-03-2024 12:06:40", "04-03-2024 12:11:45", "00:05:05"},
        {700, 400, "04-03-2024 12:11:45", "04-03-2024 12:06:40", "00:05:05"},
        {499, 500, "04-03-2024 12:08:19", "04-03-2024 12:08:25", "00:00:06"},
    };
    // dX is read three ways: from switching the toggle on, from a red move, and after relabelling
    // the axis. Switching the toggle off first makes the later press a fresh switch-on.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.red) + " to " + std::to_string(c.black));
        toggle(kDifference, 0);
        cursorAt(1, c.red, 0);
        cursorAt(2, c.black, 0);
        EXPECT_EQ(text(kRedX), c.redX);
        EXPECT_EQ(text(kBlackX), c.blackX);
        toggle(kDifference, 1);
        EXPECT_EQ(text(kDeltaX), c.dx) << "the difference toggle";
        cursorAt(1, c.red, 0);
        EXPECT_EQ(text(kDeltaX), c.dx) << "a move of the red cursor";
        viewer::graph::SetXAxisMode(1, 0, 1);
        EXPECT_EQ(text(kDeltaX), c.dx) << "a relabelled axis";
    }
}

// A click in the graph moves the active cursor: the data cursor switched on
// last, or the one left on when the other is switched off.
TEST_F(GraphInteraction, TheCursorSwitchedOnLastIsTheOneAClickMoves) {
    check(0);
    const struct {
        int toggleControl, on, active;
    } steps[] = {{kRedCursor, 1, 1}, {kBlackCursor, 1, 2}, {kRedCursor, 0, 2},   {kRedCursor, 1, 1},
                 {kRedCursor, 0, 2}, {kBlackCursor, 0, 2}, {kBlackCursor, 1, 2}, {kRedCursor, 1, 1}};
    for (const auto& s : steps) {
        toggle(s.toggleControl, s.on);
        int active = 0;
        ui::GetActiveGraphCursor(main(), kGraph, active);
        EXPECT_EQ(active, s.active) << s.toggleControl << " " << s.on;
    }
    // Black off and on makes it active again. The drag to 300 then moves black to 12:05:00, while
    // red stays at record 0.
    toggle(kBlackCursor, 0);
    toggle(kBlackCursor, 1);
    int active = 0;
    ui::GetActiveGraphCursor(main(), kGraph, active);
    ASSERT_EQ(ui::userDragCursor(main(), kGraph, active, 300, 0, true), 0);
    EXPECT_EQ(text(kBlackX), "04-03-2024 12:05:00");
    EXPECT_EQ(text(kRedX), "04-03-2024 12:00:00");
}

TEST_F(GraphInteraction, MinimumAndMaximumButtonsMoveTheCursorToTheExtremes) {
    check(0);
    toggle(kRedCursor, 1);
    // The dip channel's minimum is record 600: 180 at 12:10:00.
    press(kRedMin);
    double x = 0, y = 0;
    ui::GetGraphCursor(main(), kGraph, 1, x, y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 180);
    EXPECT_EQ(text(kRedX), "04-03-2024 12:10:00");
    // The largest value, 236, first occurs at record 6, since 230 + 6 % 7 = 236.
    press(kRedMax);
    ui::GetGraphCursor(main(), kGraph, 1, x, y);
    EXPECT_EQ(x, 6);  // the first of the largest values
    EXPECT_EQ(y, 236);

    // On a histogram the cursor goes to the bin's value.
    chooseKind(1);
    toggle(kBlackCursor, 1);
    press(kBlackMin);
    ui::GetGraphCursor(main(), kGraph, 2, x, y);
    // 256 bins from 180 to 236: bin 0 holds the dip, bin 1 is the first empty one.
    EXPECT_DOUBLE_EQ(x, 180 + 1.5 * 56 / 256);
    EXPECT_DOUBLE_EQ(y, 0);
    press(kBlackMax);
    ui::GetGraphCursor(main(), kGraph, 2, x, y);
    // 230 falls in bin 228, which runs from 229.875 to 230.094. Each of 230 to 234 occurs 143
    // times in the 1000 records, and 14.3 matches 143 of 1000 as a percentage. 230's bin is the
    // first of these.
    EXPECT_DOUBLE_EQ(x, 180 + 228.5 * 56 / 256);  // the bin of 230, the first of the most frequent values
    EXPECT_DOUBLE_EQ(y, 14.3);
}

TEST_F(GraphInteraction, ZoomToTheCursorsAndRestore) {
    check(1);
    // Switching X zoom on switches Y zoom off, as the read-back shows.
    toggle(kZoomY, 1);
    toggle(kZoomX, 1);
    int zoomY = 1;
    ui::GetCtrlVal(main(), kZoomY, zoomY);
    EXPECT_EQ(zoomY, 0);
    int crossHair = 0;
    // In X mode, zoom cursor 3 is drawn as a vertical line.
    ui::GetCursorAttribute(main(), kGraph, 3, ui::ATTR_CROSS_HAIR_STYLE, crossHair);
    EXPECT_EQ(crossHair, ui::VAL_VERTICAL_LINE);
    // Cursors placed in falling order, 390 then 300, still zoom X to 300..390. The saved maximum
    // of 999 is what restore brings back.
    ui::SetGraphCursor(main(), kGraph, 3, 390, 50);
    ui::SetGraphCursor(main(), kGraph, 4, 300, 800);
    press(kZoom);
    EXPECT_EQ(axisState().graphZoomed, 1);
    EXPECT_EQ(axisState().savedXMax, 999);
    const Range x = axis(ui::VAL_XAXIS);
    EXPECT_EQ(x.min, 300);
    EXPECT_EQ(x.max, 390);
    // Relabelled for the 90 records shown: every quarter minute.
    ASSERT_GE(xLabels().size(), 2u);
    EXPECT_EQ(xLabels()[0], (std::pair<std::string, double>{"04-03-2024 12:05:00", 300}));
    EXPECT_EQ(xLabels()[1], (std::pair<std::string, double>{"12:05:15", 315}));
    double cx = 0, cy = 0;
    ui::GetGraphCursor(main(), kGraph, 4, cx, cy);
    EXPECT_EQ(cx, 390);

    // Restore brings back the full range and minute labels, switches X zoom off and greys zoom
    // cursor 3.
    press(kRestore);
    EXPECT_EQ(axisState().graphZoomed, 0);
    EXPECT_EQ(axis(ui::VAL_XAXIS).max, 999);
    ASSERT_FALSE(xLabels().empty());
    EXPECT_EQ(xLabels().front(), (std::pair<std::string, double>{"04-03-2024 12:00", 0}));
    int zoomX = 1;
    ui::GetCtrlVal(main(), kZoomX, zoomX);
    EXPECT_EQ(zoomX, 0);
    int color = 0;
    ui::GetCursorAttribute(main(), kGraph, 3, ui::ATTR_CURSOR_COLOR, color);
    EXPECT_EQ(color, 0xE0E0E0);
    int scaling = 0, exponent = 0;
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_YFORMAT_SCALING, scaling);
    ui::GetCtrlAttribute(main(), kGraph, ui::ATTR_YFORMAT_EXPONENT, exponent);
    EXPECT_EQ(scaling, 1);
    EXPECT_EQ(exponent, 3);  // a Y range of 999 and its room: above 1000

    // Not zoomed, a restore changes nothing.
    ui::SetAxisScalingMode(main(), kGraph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, 1, 2);
    press(kRestore);
    EXPECT_EQ(axis(ui::VAL_LEFT_YAXIS).mode, ui::VAL_MANUAL);
}

// With neither zoom mode on, pressing zoom leaves graphZoomed at 0 and the range as it was.
TEST_F(GraphInteraction, AZoomWithoutAModeChangesNothing) {
    check(1);
    press(kZoom);
    EXPECT_EQ(axisState().graphZoomed, 0);
    EXPECT_EQ(axis(ui::VAL_XAXIS).max, 999);
}

struct RubberBand : GraphInteraction {
    // Drags from one mouse position to another in control pixels and lets go.
    void band(int x1, int y1, int x2, int y2) {
        // Switching the band on fires its value-changed callback, which turns the mouse into a
        // cross-hair. The points are graph pixels, turned into panel pixels by adding the graph's
        // top and left. Cursor 1 is dragged to each point, and only the drag at the end point ends
        // it.
        ui::SetCtrlVal(main(), kRubberBand, 1);
        int result = 0;
        ui::CallCtrlCallback(main(), kRubberBand, ui::EVENT_VAL_CHANGED, 0, 0, &result);
        EXPECT_EQ(ui::GetMouseCursor(), ui::VAL_CROSS_HAIR_CURSOR);
        int top = 0, left = 0, height = 0, width = 0;
        ui::GetCtrlBoundingRect(main(), kGraph, top, left, height, width);
        ui::setMousePosition(main(), left + x1, top + y1, true);
        ASSERT_EQ(ui::userDragCursor(main(), kGraph, 1, 0, 0, false), 0);
        EXPECT_EQ(ui::GetMouseCursor(), ui::VAL_DRAG_CURSOR);
        ui::setMousePosition(main(), left + x2, top + y2, true);
        ASSERT_EQ(ui::userDragCursor(main(), kGraph, 1, 0, 0, false), 0);
        ui::setMousePosition(main(), left + x2, top + y2, false);
        ASSERT_EQ(ui::userDragCursor(main(), kGraph, 1, 0, 0, true), 0);
    }
    void SetUp() override {
        // Fixing the plot area makes pixels map to known units: X 0..999 over 300 pixels, and Y
        // 0..1028.97 over 200 pixels, with the top pixel, 10, as the largest Y.
        GraphInteraction::SetUp();
        check(1);
        // Plot area 300 x 200 pixels from (40, 10): 3.33 records a pixel, and Y
        // drawn from 0 to 999 and 3 % more, 1028.97 / 200 units a pixel.
        for (auto [a, v] : {std::pair{ui::ATTR_PLOT_AREA_LEFT, 40},
                            {ui::ATTR_PLOT_AREA_TOP, 10},
                            {ui::ATTR_PLOT_AREA_WIDTH, 300},
                            {ui::ATTR_PLOT_AREA_HEIGHT, 200}})
            ui::SetCtrlAttribute(main(), kGraph, a, v);
    }
};

TEST_F(RubberBand, EitherDirectionZoomsToTheSameRectangle) {
    // X pixels 340 and 190 lie 300 and 150 into the area: records 999 and 499.5. Y pixel 10 is the
    // top, 1028.97, and pixel 110 is halfway down.
    band(340, 10, 190, 110);  // from the top right corner to the centre
    const Range x1 = axis(ui::VAL_XAXIS), y1 = axis(ui::VAL_LEFT_YAXIS);
    EXPECT_DOUBLE_EQ(x1.min, 499.5);
    EXPECT_DOUBLE_EQ(x1.max, 999);
    EXPECT_DOUBLE_EQ(y1.min, 1028.97 / 2);
    EXPECT_DOUBLE_EQ(y1.max, 1028.97);
    EXPECT_EQ(axisState().graphZoomed, 1);
    // Once the mouse is let go, the mouse cursor, the band toggle and the rated plot are put back,
    // and only the data plot is left.
    EXPECT_EQ(ui::GetMouseCursor(), ui::VAL_DEFAULT_CURSOR);
    EXPECT_EQ(intValueOf(kRubberBand), 0);
    EXPECT_EQ(dimmed(kRatedPlot), 1);
    EXPECT_EQ(plots().size(), 1u);  // the band's rectangle is gone

    // Restore runs first so the second band starts from the full range. Dragged the other way, it
    // must give the same rectangle.
    press(kRestore);
    band(190, 110, 340, 10);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_XAXIS).min, x1.min);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_XAXIS).max, x1.max);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_LEFT_YAXIS).min, y1.min);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_LEFT_YAXIS).max, y1.max);
}

// The band is drawn by dragging the active cursor; once let go, every cursor
// is where the user put it and the read-outs say what they said. A click
// without a drag zooms nowhere.
TEST_F(RubberBand, AZoomLeavesTheCursorsAndTheirReadoutsAsTheyWere) {
    toggle(kRedCursor, 1);
    cursorAt(1, 100, 0);
    toggle(kBlackCursor, 1);
    cursorAt(2, 400, 0);
    toggle(kDifference, 1);
    // Cursor 1 moves last, so red is active when the band starts, and it must still be active
    // afterwards.
    cursorAt(1, 100, 0);
    const int readouts[] = {kRedX, kRedY, kBlackX, kBlackY, kDeltaX, kDeltaY};
    std::vector<std::string> before;
    for (int r : readouts) before.push_back(text(r));
    ASSERT_EQ(before[4], "00:05:00");
    const struct {
        const char* what;
        int x1, y1, x2, y2;
        bool zooms;
    } bands[] = {{"a band", 70, 10, 190, 110, true}, {"a click", 100, 60, 100, 60, false}};
    for (const auto& b : bands) {
        SCOPED_TRACE(b.what);
        press(kRestore);
        const Range unzoomed = axis(ui::VAL_XAXIS);
        band(b.x1, b.y1, b.x2, b.y2);
        EXPECT_EQ(axisState().graphZoomed, b.zooms ? 1 : 0);
        EXPECT_EQ(axis(ui::VAL_XAXIS).max != unzoomed.max, b.zooms);
        double x = 0, y = 0;
        ui::GetGraphCursor(main(), kGraph, 1, x, y);
        // Red snapped to record 100 of the ramp, so its Y is 100.
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 100);
        ui::GetGraphCursor(main(), kGraph, 2, x, y);
        EXPECT_EQ(x, 400);
        int active = 0;
        ui::GetActiveGraphCursor(main(), kGraph, active);
        EXPECT_EQ(active, 1);
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(text(readouts[i]), before[i]) << readouts[i];
    }
}

TEST_F(RubberBand, ABandBeyondThePlotAreaIsClampedToTheAxes) {
    // Pixel 100 is 60 into the area, so 60 × 3.33 = 199.8 records. Pixel 60 is 50 below the top, a
    // quarter of the way down, so Y is 0.75 × 1028.97. The far corner lies outside the area and
    // clamps to 999 and 0.
    band(100, 60, 900, 900);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_XAXIS).min, 199.8);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_XAXIS).max, 999);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_LEFT_YAXIS).min, 0);
    EXPECT_DOUBLE_EQ(axis(ui::VAL_LEFT_YAXIS).max, 1028.97 * 0.75);
}

// The custom grid: vertical lines at the labelled whole minutes, horizontal
// lines at the Y labels, all to the ends of a range that stays put.
TEST_F(GraphInteraction, TheCustomAxisDrawsItsGridAtItsLabelsOnAnotherGraph) {
    // X is fixed at 0..1008, and Y is autoscaled around a level from 0 to 8. The autoscaled ends
    // are read before the grid is drawn, so they can be compared afterwards.
    ui::SetAxisScalingMode(main(), kGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, 0, 1008);
    ui::SetAxisScalingMode(main(), kGraph, ui::VAL_LEFT_YAXIS, ui::VAL_AUTOSCALE, 0, 0);
    const std::vector<double> level{0, 8};
    ui::PlotY(main(), kGraph, level.data(), level.size(), {});
    const Range autoscaled = axis(ui::VAL_LEFT_YAXIS);
    reportWidePlotArea(main());
    EXPECT_EQ(viewer::graph::DrawCustomAxis(main(), kGraph, 0xA0A0A0, 2, -1, 4, 1, 1), 0);
    const auto panel = ui::snapshotPanel(main());
    const ui::Graph& g = panel->controls.at(kGraph).graph;
    std::vector<double> horizontal, vertical;
    // Only line plots count. Horizontal lines must span the whole X range, and vertical lines the
    // autoscaled Y range.
    for (const auto& p : g.plots) {
        if (p.kind != ui::PlotKind::Line) continue;
        EXPECT_EQ(p.color, 0xA0A0A0);
        if (p.y1 == p.y2) {
            horizontal.push_back(p.y1);
            EXPECT_EQ(p.x1, 0);
            EXPECT_EQ(p.x2, 1008);
        }
        if (p.x1 == p.x2) {
            vertical.push_back(p.x1);
            EXPECT_EQ(p.y1, autoscaled.min);
            EXPECT_EQ(p.y2, autoscaled.max);
        }
    }
    // There is a vertical line at every two-minute label except the first, at 0.
    EXPECT_EQ(vertical, (std::vector<double>{120, 240, 360, 480, 600, 720, 840, 960}));
    EXPECT_EQ(horizontal.size(), 4u);
    EXPECT_EQ(g.y.divisions, 4);
    EXPECT_FALSE(g.y.autoscale) << "lines at the range's ends would widen an autoscaled range";
    EXPECT_EQ(axis(ui::VAL_LEFT_YAXIS).max, autoscaled.max);
    EXPECT_TRUE(g.x.useLabelStrings);
    std::vector<std::pair<std::string, double>> x;
    for (const auto& l : g.x.labels) x.emplace_back(l.text, l.value);
    ASSERT_EQ(x.size(), 9u);
    EXPECT_EQ(x[0], (std::pair<std::string, double>{"04-03-2024 12:00", 0}));
    EXPECT_EQ(x[1], (std::pair<std::string, double>{"12:02", 120}));
    ASSERT_TRUE(g.y.useLabelStrings);
    ASSERT_EQ(g.y.labels.size(), 5u);
    // Label 0 has no line. Labels 1 to 4 sit on the four horizontal lines, in order.
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(g.y.labels[i + 1].value, horizontal[i]);
}

TEST_F(GraphInteraction, RightClickRunsTheContextMenuAndCtrlCCopiesTheGraph) {
    check(0);
    // Cleared first, so it is the right click that sets the output target.
    viewer::viewerState().outputTarget = {};
    // The host answers the popup with item 0.
    host.answerMenu(0);
    ASSERT_EQ(ui::userRightClick(main(), kGraph, 120, 300), 0);
    EXPECT_EQ(viewer::viewerState().outputTarget.outputTargetPanel, main());
    EXPECT_EQ(viewer::viewerState().outputTarget.outputTargetControl, kGraph);
    const auto menu = host.lastCall();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu.menu, viewer::popupmenu::kMenu);
    // The popup opens at the click: its first coordinate as top and its second as left.
    EXPECT_EQ(menu->menu.top, 120);
    EXPECT_EQ(menu->menu.left, 300);

    // Ctrl+C copies the graph once, and a plain C adds no second entry.
    ASSERT_EQ(ui::userPressKey(main(), kGraph, ui::VAL_MENUKEY_MODIFIER | 'C'), 0);
    EXPECT_EQ(host.clipboard().size(), 1u);
    ASSERT_EQ(ui::userPressKey(main(), kGraph, 'C'), 0);
    EXPECT_EQ(host.clipboard().size(), 1u);
}

}  // namespace
}  // namespace graphtest
