// What the user does on the Qt widgets reaches the model's callbacks.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gallery.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/event_pacer.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "recorder.h"

namespace guitest {
namespace {

using ui::EVENT_COMMIT;
using ui::EVENT_VAL_CHANGED;

// Gallery fixture plus a Recorder, installed before the gallery is loaded and shown.
struct Input : GalleryFixture {
    Recorder rec;
    void SetUp() override {
        // The Recorder is installed first, and only then does the base SetUp load the panel.
        rec.install();
        GalleryFixture::SetUp();
    }
};

TEST_F(Input, ButtonsAndValueEntriesReachTheirCallbacks) {
    // A command button reports a single EVENT_COMMIT.
    QTest::mouseClick(widget(BUTTON), Qt::LeftButton);
    EXPECT_EQ(rec.eventsOf(BUTTON), std::vector<int>{EVENT_COMMIT});

    QTest::mouseClick(widget(TOGGLE), Qt::LeftButton);
    int toggled = 0;
    ui::GetCtrlVal(panel, TOGGLE, toggled);
    EXPECT_EQ(toggled, 1);
    // The toggle goes from 0 to 1 and reports the value change before the commit.
    EXPECT_EQ(rec.eventsOf(TOGGLE), (std::vector<int>{EVENT_VAL_CHANGED, EVENT_COMMIT}));

    auto* numeric = qobject_cast<QDoubleSpinBox*>(widget(NUMERIC));
    numeric->setFocus();
    // Selecting all makes the typed text replace 2.5 instead of being added to it.
    numeric->selectAll();
    QTest::keyClicks(numeric, "7.25");
    QTest::keyClick(numeric, Qt::Key_Return);
    double value = 0;
    ui::GetCtrlVal(panel, NUMERIC, value);
    EXPECT_DOUBLE_EQ(value, 7.25);
    // Typing may report value changes first; only the final event, the commit from Return, is
    // checked.
    EXPECT_EQ(rec.eventsOf(NUMERIC).back(), EVENT_COMMIT);

    auto* ring = qobject_cast<QComboBox*>(widget(RING));
    ring->setFocus();
    // The ring starts at index 1 ("two"); Down moves it to "three", and GetCtrlVal reads that
    // item's value, 3.
    QTest::keyClick(ring, Qt::Key_Down);
    int chosen = 0;
    ui::GetCtrlVal(panel, RING, chosen);
    EXPECT_EQ(chosen, 3);
}

TEST_F(Input, ListClicksChecksAndKeysGoThroughTheModelWhichMayVeto) {
    // Index -1 appends, giving rows 0 to 3 with values 0, 10, 20 and 30.
    for (int i = 0; i < 4; ++i) ui::InsertListItem(panel, LIST, -1, "row " + std::to_string(i), 10 * i);
    settle();
    auto* list = qobject_cast<QListWidget*>(widget(LIST));
    // Centre of view row i in viewport coordinates, where the clicks are sent.
    auto rowCentre = [&](int i) { return list->visualItemRect(list->item(i)).center(); };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    int index = -1;
    ui::GetCtrlIndex(panel, LIST, index);
    EXPECT_EQ(index, 2);
    // A click yields a left click, then a value change, then a commit.
    EXPECT_EQ(rec.eventsOf(LIST), (std::vector<int>{ui::EVENT_LEFT_CLICK, EVENT_VAL_CHANGED, EVENT_COMMIT}));

    rec.clear();
    // Returning 1 from the callback for a left click on row 1 (data1) vetoes it.
    rec.result = [](const Event& e) { return e.event == ui::EVENT_LEFT_CLICK && e.data1 == 1 ? 1 : 0; };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    ui::GetCtrlIndex(panel, LIST, index);
    EXPECT_EQ(index, 2) << "vetoed click keeps the selection";
    EXPECT_EQ(rec.eventsOf(LIST), std::vector<int>{ui::EVENT_LEFT_CLICK});
    // The marker read at Qt::UserRole + 2 stays on row 2 and does not move to row 1.
    EXPECT_TRUE(list->item(2)->data(Qt::UserRole + 2).toBool());
    EXPECT_FALSE(list->item(1)->data(Qt::UserRole + 2).toBool());

    rec.clear();
    list->setFocus();
    // Down from index 2 goes to 3, and the first event reported is the keypress.
    QTest::keyClick(list, Qt::Key_Down);
    ui::GetCtrlIndex(panel, LIST, index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(rec.eventsOf(LIST).front(), ui::EVENT_KEYPRESS);

    rec.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(rec.eventsOf(LIST).back(), ui::EVENT_LEFT_DOUBLE_CLICK);

    // Clears the veto, so the checklist clicks below are answered with the default.
    rec.result = nullptr;
    auto* checklist = qobject_cast<QListWidget*>(widget(CHECKLIST));
    QRect second = checklist->visualItemRect(checklist->item(1));
    // x = 8 lands on the check box of the second row, and x = 100 lands on its text.
    QTest::mouseClick(checklist->viewport(), Qt::LeftButton, {}, QPoint(8, second.center().y()));
    int checked = 0;
    ui::IsListItemChecked(panel, CHECKLIST, 1, checked);
    EXPECT_EQ(checked, 1) << "a click on the box checks the row";
    QTest::mouseClick(checklist->viewport(), Qt::LeftButton, {}, QPoint(100, second.center().y()));
    ui::IsListItemChecked(panel, CHECKLIST, 1, checked);
    EXPECT_EQ(checked, 1) << "a click on the text only selects it";
}

// The model may change the lines before the view has shown the change (a
// worker adds a line at the top): a click still reaches the model as the
// line the user saw, and a line the model dropped takes no click.
TEST_F(Input, AClickOnAStaleViewReachesTheModelAsTheLineTheUserSaw) {
    for (int i = 0; i < 4; ++i) ui::InsertListItem(panel, LIST, -1, "row " + std::to_string(i), 10 * i);
    settle();
    auto* list = qobject_cast<QListWidget*>(widget(LIST));
    auto rowCentre = [&](int i) { return list->visualItemRect(list->item(i)).center(); };
    int index = -1;

    // The model gains a top row without a settle, so the view still shows the old four rows.
    ui::InsertListItem(panel, LIST, 0, "newest", 99);
    // View row 2 is "row 2", which is now model index 3.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(2));
    ui::GetCtrlIndex(panel, LIST, index);
    EXPECT_EQ(index, 3) << "\"row 2\" now stands one further down";

    settle();
    // After the settle the view shows newest, row 0, row 1, row 2, row 3. Deleting model index 1
    // drops "row 0", and no settle follows.
    ui::DeleteListItem(panel, LIST, 1, 1);
    rec.clear();
    // View row 1 is still "row 0", the dropped line.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowCentre(1));
    EXPECT_TRUE(rec.eventsOf(LIST).empty()) << "a dropped line is no target";
    EXPECT_EQ(list->count(), 4) << "and the view shows the model again";

    rec.clear();
    // Once the view is resynced, row 3 is "row 3", model index 3, which the right click also
    // selects.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowCentre(3));
    EXPECT_EQ(rec.eventsOf(LIST), std::vector<int>{ui::EVENT_RIGHT_CLICK});
    int pointed = -1;
    ui::GetRightClickedItem(panel, LIST, pointed);
    EXPECT_EQ(pointed, 3);
    ui::GetCtrlIndex(panel, LIST, index);
    EXPECT_EQ(index, 3);

    auto* ring = qobject_cast<QComboBox*>(widget(RING));
    // Removes "one", so the model holds two and three.
    ui::DeleteListItem(panel, RING, 0, 1);
    // The view still lists one, two, three, so index 2 is "three".
    emit ring->activated(2);  // "three" as the user saw it, now at index 1
    int chosen = 0;
    ui::GetCtrlVal(panel, RING, chosen);
    EXPECT_EQ(chosen, 3);
}

// Numbers show the resource's decimals, or no more digits than a float
// holds; passing through a field leaves the model's value as it was, and
// what the user types is taken whole.
TEST_F(Input, NumericFieldsShowSensibleDigitsAndKeepTheModelsValue) {
    // Each case gives the control, the value set, and the text its field must show.
    struct Case {
        int control;
        double value;
        const char* shown;
    } cases[] = {
        {NUMERIC, static_cast<double>(0.8f), "0.8"},
        {NUMERIC, static_cast<double>(229.1464538f), "229.1465"},
        {NUMERIC, 12.0, "12"},
        {PRECISE, 229.1464538, "229.15"},
        {PRECISE, 0.5, "0.50"},
        {PRECISE, -3.14159, "-3.14"},
    };
    for (const Case& c : cases) {
        ui::SetCtrlVal(panel, c.control, c.value);
        settle();
        auto* box = qobject_cast<QDoubleSpinBox*>(widget(c.control));
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.value;
        rec.clear();
        box->setFocus();
        // Return, interpretText and leaving the field simulate passing through it; the value must
        // come back exactly, with no events.
        QTest::keyClick(box, Qt::Key_Return);
        box->interpretText();
        widget(STRING)->setFocus();
        settle();
        double kept = 0;
        ui::GetCtrlVal(panel, c.control, kept);
        EXPECT_EQ(kept, c.value) << "looked at, not changed: " << c.shown;
        EXPECT_TRUE(rec.eventsOf(c.control).empty()) << c.shown;
    }
    auto* box = qobject_cast<QDoubleSpinBox*>(widget(PRECISE));
    box->setFocus();
    box->selectAll();
    // With precision 2 the field shows 1.23, but the model keeps all of 1.2345.
    QTest::keyClicks(box, "1.2345");
    QTest::keyClick(box, Qt::Key_Return);
    double typed = 0;
    ui::GetCtrlVal(panel, PRECISE, typed);
    EXPECT_DOUBLE_EQ(typed, 1.2345);
    EXPECT_EQ(box->text().toStdString(), "1.23");
}

TEST_F(Input, MenuItemsChosenWithTheMouseRunTheirCallback) {
    QMenuBar* bar = host->window(panel)->menuBar();
    ASSERT_TRUE(bar);
    QAction* file = bar->actions().value(0);
    ASSERT_TRUE(file && file->menu());
    // Clicking the first bar action opens the File menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(menu->isVisible());
    // The second item is "Dimmed", created dimmed.
    QAction* dimmed = menu->actions().value(1);
    EXPECT_FALSE(dimmed->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
    EXPECT_EQ(rec.menuItems, std::vector<int>{ITEM_OPEN});

    // The renamed item reaches the widget only after settle().
    ui::SetMenuBarAttribute(ui::GetPanelMenuBar(panel), ITEM_OPEN, ui::ATTR_ITEM_NAME, "Open again");
    settle();
    EXPECT_EQ(host->window(panel)->menuBar()->actions().value(0)->menu()->actions().value(0)->text(), "Open again");
}

// A command that changes the menus and then waits serving the model's
// changes (a recording's Stop waiting for its worker) has the menu bar
// rebuilt while Qt is still inside the menu it was chosen from: that menu
// must outlive the command, and the rebuilt bar shows the change.
TEST_F(Input, AMenuCommandThatRebuildsTheMenuBarKeepsItsMenuUntilItReturns) {
    QMenuBar* bar = host->window(panel)->menuBar();
    ASSERT_TRUE(bar);
    QAction* file = bar->actions().value(0);
    ASSERT_TRUE(file && file->menu());
    // A QPointer turns null once the menu is deleted, so the callback can tell whether it still
    // exists.
    QPointer<QMenu> chosenFrom = file->menu();
    bool aliveAfterTheWait = false;
    // This menuCb undims ITEM_DIM, which changes the menus, then waits 0.05 s serving events while
    // Qt is still in the menu.
    ui::registerMenuCallback("menuCb", [&](int menuBar, int, void*, int) {
        ui::SetMenuBarAttribute(menuBar, ITEM_DIM, ui::ATTR_MENU_DIMMED, 0);
        ui::DelayServingEvents(0.05);
        aliveAfterTheWait = !chosenFrom.isNull();
    });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    ASSERT_TRUE(chosenFrom->isVisible());
    QTest::mouseClick(chosenFrom, Qt::LeftButton, {},
                      chosenFrom->actionGeometry(chosenFrom->actions().value(0)).center());
    EXPECT_TRUE(aliveAfterTheWait);
    // Deferred deletes are flushed here, after the command returned; only now must the old menu be
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_TRUE(chosenFrom.isNull());
    QMenu* rebuilt = host->window(panel)->menuBar()->actions().value(0)->menu();
    ASSERT_TRUE(rebuilt);
    // In the rebuilt bar, "Dimmed" is now enabled.
    EXPECT_TRUE(rebuilt->actions().value(1)->isEnabled());
}

TEST_F(Input, ARightClickOpensThePopupMenuWhereItWasClicked) {
    int contextBar = ui::LoadMenuBar(0, "gallery.uir", POPUP_BAR);
    ASSERT_GT(contextBar, 0);
    // A right click on the graph opens the popup at the click's top and left, taken from data1 and
    // data2.
    rec.action = [&](const Event& e) {
        if (e.control == GRAPH && e.event == ui::EVENT_RIGHT_CLICK)
            ui::RunPopupMenu(contextBar, MENU_CONTEXT, panel, e.data1, e.data2);
    };
    QPoint shownAt;
    QTimer chooser;
    // The menu is answered from this timer within the click, since the test reads the chosen item
    // right after the click.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        chooser.stop();
        shownAt = menu->pos();
        // Item 1 of the context menu is Save.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(1)).center());
    });
    chooser.start(10);
    QWidget* graph = widget(GRAPH);
    QTest::mouseClick(graph, Qt::RightButton, {}, QPoint(100, 80));
    EXPECT_EQ(rec.menuItems, std::vector<int>{ITEM_SAVE});
    EXPECT_EQ(shownAt, graph->mapToGlobal(QPoint(100, 80)));
    // Event data: top and left of the click in panel coordinates.
    Event click = rec.first(GRAPH, ui::EVENT_RIGHT_CLICK);
    // The graph sits at panel (10, 10), so a click at x 100, y 80 is reported as top 90 and left
    // 110.
    EXPECT_EQ(click.data1, 10 + 80);
    EXPECT_EQ(click.data2, 10 + 100);
}

// Graph with a fixed plot area, both axes 0 to 10, and two long-cross cursors at (2, 2) and (8,
// 8).
struct CursorDrag : Input {
    // Plot area (50, 20) 300 x 250 in the graph, axes 0..10.
    static QPoint at(double x, double y) {
        // x spans 300 px, or 30 px per unit from left 50; y spans 250 px, or 25 px per unit upward
        // from the bottom at 270. For example, at(8, 8) is (290, 70).
        return QPoint(static_cast<int>(50 + 30 * x), static_cast<int>(270 - 25 * y));
    }
    void SetUp() override {
        Input::SetUp();
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_LEFT, 50);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_TOP, 20);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_WIDTH, 300);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_PLOT_AREA_HEIGHT, 250);
        ui::SetAxisRange(panel, GRAPH, ui::VAL_MANUAL, 0, 10, ui::VAL_MANUAL, 0, 10);
        ui::SetCtrlAttribute(panel, GRAPH, ui::ATTR_NUM_CURSORS, 2);
        for (int c : {1, 2}) ui::SetCursorAttribute(panel, GRAPH, c, ui::ATTR_CROSS_HAIR_STYLE, ui::VAL_LONG_CROSS);
        ui::SetGraphCursor(panel, GRAPH, 1, 2, 2);
        ui::SetGraphCursor(panel, GRAPH, 2, 8, 8);
        settle();
    }
};

TEST_F(CursorDrag, DraggingACursorMovesItInTheModelAndCommitsOnRelease) {
    QWidget* graph = widget(GRAPH);
    // The press lands on cursor 2, which the drag then moves.
    QTest::mousePress(graph, Qt::LeftButton, {}, at(8, 8));
    QTest::mouseMove(graph, at(7.5, 6));
    QTest::mouseMove(graph, at(7, 4));
    int x = 0, y = 0, left = 0, right = 0;
    // In the middle of the drag, the pointer position relative to the graph is reported with the
    // left button down.
    ui::GetRelativeMouseState(panel, GRAPH, x, y, left, right);
    EXPECT_EQ(QPoint(x, y), at(7, 4));
    EXPECT_EQ(left, 1);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, at(7, 4));

    double cx = 0, cy = 0;
    ui::GetGraphCursor(panel, GRAPH, 2, cx, cy);
    EXPECT_NEAR(cx, 7, 0.05);
    EXPECT_NEAR(cy, 4, 0.05);
    ui::GetGraphCursor(panel, GRAPH, 1, cx, cy);
    EXPECT_EQ(cx, 2) << "the other cursor stays";
    int active = 0;
    ui::GetActiveGraphCursor(panel, GRAPH, active);
    EXPECT_EQ(active, 2);
    std::vector<int> events = rec.eventsOf(GRAPH);
    ASSERT_GE(events.size(), 3u);
    // Exactly one commit, and it is the last event; the drag starts with a value change.
    EXPECT_EQ(std::count(events.begin(), events.end(), EVENT_COMMIT), 1);
    EXPECT_EQ(events.back(), EVENT_COMMIT);
    EXPECT_EQ(events.front(), EVENT_VAL_CHANGED);
}

// A cursor drawn as nothing (switched off) is never taken by a click near
// it: the click moves the active cursor, as it does far from every cursor.
TEST_F(CursorDrag, AClickNearASwitchedOffCursorMovesTheActiveOne) {
    // With neither a cross nor a point, cursor 2 is drawn as nothing.
    ui::SetCursorAttribute(panel, GRAPH, 2, ui::ATTR_CROSS_HAIR_STYLE, ui::VAL_NO_CROSS);
    ui::SetCursorAttribute(panel, GRAPH, 2, ui::ATTR_CURSOR_POINT_STYLE, ui::VAL_NO_POINT);
    ui::SetActiveGraphCursor(panel, GRAPH, 1);
    settle();
    // The click lands exactly on cursor 2's spot, yet it moves cursor 1.
    QTest::mouseClick(widget(GRAPH), Qt::LeftButton, {}, at(8, 8));
    double cx = 0, cy = 0;
    ui::GetGraphCursor(panel, GRAPH, 1, cx, cy);
    EXPECT_NEAR(cx, 8, 0.05);
    EXPECT_NEAR(cy, 8, 0.05);
    int active = 0;
    ui::GetActiveGraphCursor(panel, GRAPH, active);
    EXPECT_EQ(active, 1);
}

// Two data cursors on a flat curve, the black one (2) active: a click on the
// line along the red one's arms moves the black one there; only a click on
// the red one's centre takes it.
TEST_F(CursorDrag, OnAFlatCurveAClickBesideTheOtherCursorMovesTheActiveOne) {
    // Eleven points at 5 make a flat line across x 0 to 10.
    std::vector<double> flat(11, 5.0);
    ui::PlotY(panel, GRAPH, flat.data(), flat.size(), {.color = 0xFF0000});
    for (int c : {1, 2}) {
        ui::SetCursorAttribute(panel, GRAPH, c, ui::ATTR_CROSS_HAIR_STYLE, ui::VAL_SHORT_CROSS);
        ui::SetCursorAttribute(panel, GRAPH, c, ui::ATTR_CURSOR_MODE, ui::VAL_SNAP_TO_POINT);
    }
    const struct {
        int pixelsRightOfRed;
        int taken;
    } cases[] = {{0, 1}, {3, 1}, {12, 2}, {20, 2}, {-12, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelsRightOfRed);
        ui::SetGraphCursor(panel, GRAPH, 1, 4, 5);
        ui::SetGraphCursor(panel, GRAPH, 2, 8, 5);
        ui::SetActiveGraphCursor(panel, GRAPH, 2);
        settle();
        QTest::mouseClick(widget(GRAPH), Qt::LeftButton, {}, at(4, 5) + QPoint(c.pixelsRightOfRed, 0));
        int active = 0;
        ui::GetActiveGraphCursor(panel, GRAPH, active);
        EXPECT_EQ(active, c.taken);
        double cx = 0, cy = 0;
        ui::GetGraphCursor(panel, GRAPH, 2, cx, cy);
        EXPECT_EQ(cx != 8, c.taken == 2) << "the black cursor moves exactly when it is taken";
    }
}

TEST_F(CursorDrag, ASnappingCursorLandsOnAPointAndADragStaysInsideTheAxes) {
    // Index 3 holds 9, the peak.
    std::vector<double> y{0, 1, 4, 9, 6, 5, 3, 2, 1, 0, 0};
    ui::PlotY(panel, GRAPH, y.data(), y.size(), {.color = 0xFF0000});
    ui::SetCursorAttribute(panel, GRAPH, 1, ui::ATTR_CURSOR_MODE, ui::VAL_SNAP_TO_POINT);
    settle();
    QWidget* graph = widget(GRAPH);
    QTest::mousePress(graph, Qt::LeftButton, {}, at(2, 4));
    QTest::mouseMove(graph, at(3.3, 1));
    // Released at (3.3, 1), the snapping cursor lands on the plotted point at x 3, with value 9,
    // not at the pointer's height.
    QTest::mouseRelease(graph, Qt::LeftButton, {}, at(3.3, 1));
    double cx = 0, cy = 0;
    ui::GetGraphCursor(panel, GRAPH, 1, cx, cy);
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 9);

    // at(8, 8) is (290, 70), which takes cursor 2. (395, 5) lies right of 350 and above 20,
    // outside the plot area, so the cursor stops at (10, 10).
    QTest::mousePress(graph, Qt::LeftButton, {}, at(8, 8));
    QTest::mouseMove(graph, QPoint(395, 5));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(395, 5));
    ui::GetGraphCursor(panel, GRAPH, 2, cx, cy);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 10);
}

TEST_F(Input, ClosingAWindowAsksThePanelCallback) {
    host->window(panel)->close();
    // Closing reaches the panel callback as EVENT_CLOSE, with control 0.
    EXPECT_EQ(rec.eventsOf(0), std::vector<int>{ui::EVENT_CLOSE});
    settle();
    // Closing by itself does not hide the window; HidePanel does.
    EXPECT_TRUE(host->window(panel)->isVisible()) << "the callback decides";
    ui::HidePanel(panel);
    settle();
    EXPECT_FALSE(host->window(panel)->isVisible());
}

TEST_F(Input, AnEnabledTimerTicksTheModel) {
    // The resource creates the timer disabled with a 0.01 s interval, and this attribute starts
    // it.
    ui::SetCtrlAttribute(panel, TIMER, ui::ATTR_ENABLED, 1);
    settle();
    // Polls every 5 ms for three ticks, giving up after 20 s.
    QDeadlineTimer deadline(20000);
    while (rec.eventsOf(TIMER).size() < 3 && !deadline.hasExpired()) QTest::qWait(5);
    EXPECT_GE(rec.eventsOf(TIMER).size(), 3u);
    EXPECT_EQ(rec.eventsOf(TIMER).front(), ui::EVENT_TIMER_TICK);
}

}  // namespace
}  // namespace guitest
