/*
 * Checks the control layer of the UI model against the panel that the UiFixture loads from the
 * resource. It covers reading and setting values of each control kind, common attributes, text box
 * lines, pictures, hand-ticked timers, and simulated user input that fires callbacks. Each test
 * drives public calls on the fixture's panel and compares status codes and read-back values. The
 * value table reloads the model before every row, so each row starts from the resource's values.
 */
#include <gtest/gtest.h>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/status.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timers.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "test_panel.h"
#include "tests/support/temp_folder.h"

using namespace ui;
using namespace uitest;

namespace {

using ControlTest = UiFixture;

TEST_F(ControlTest, ValuesOfEveryKindStartFromTheResourceAndReadBack) {
    int i = 0;
    double d = 0;
    float f = 0;
    std::string s;
    // Each read returns status 0 and the resource's start value; the integer numeric gives 5 and
    // the double numeric 2.5.
    EXPECT_EQ(GetCtrlVal(panel, NUM_INT, i), 0);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(GetCtrlVal(panel, NUM_DBL, d), 0);
    EXPECT_EQ(d, 2.5);
    GetCtrlVal(panel, STRING, s);
    EXPECT_EQ(s, "abc");
    GetCtrlVal(panel, MESSAGE, s);
    EXPECT_EQ(s, "msg");
    GetCtrlVal(panel, SWITCH, i);
    EXPECT_EQ(i, 1);
    // A ring read into a double gives the value of its current item, not that item's index.
    GetCtrlVal(panel, RING, d);
    EXPECT_EQ(d, 2) << "the ring starts on its initial item";

    // Each row sets one value through the Value variant, expects a status, then reads back.
    // Numbers round on an integer control (2.6 gives 3), the string comes back cut to "01234567",
    // and a refused set leaves the start value (5, "abc", ring 2).
    struct Case {
        int control;
        Value set;
        int status;
        Value read;
    } cases[] = {
        {NUM_INT, 42, UIE_NO_ERROR, 42},
        {NUM_INT, 2.6, UIE_NO_ERROR, 3},
        {NUM_INT, 500, UIE_NO_ERROR, 500},  // kept outside min..max
        {NUM_INT, std::string("x"), UIE_WRONG_KIND, 5},
        {NUM_DBL, 1.25, UIE_NO_ERROR, 1.25},
        {NUM_DBL, 3, UIE_NO_ERROR, 3.0},
        {STRING, std::string("0123456789"), UIE_NO_ERROR, std::string("01234567")},
        {STRING, 1, UIE_WRONG_KIND, std::string("abc")},
        {MESSAGE, std::string("pass"), UIE_NO_ERROR, std::string("pass")},
        {TOGGLE, 1, UIE_NO_ERROR, 1},
        {SWITCH, 0, UIE_NO_ERROR, 0},
        {LED, 1, UIE_NO_ERROR, 1},
        {SLIDER, 0, UIE_NO_ERROR, 0},  // below its minimum of 1, kept
        {RING, 0.5, UIE_NO_ERROR, 0.5},
        {RING, 7, UIE_VALUE_NOT_FOUND, 2},
        {BUTTON, 1, UIE_WRONG_KIND, 0},
        {GRAPH, 1, UIE_WRONG_KIND, 0},
    };
    for (const auto& c : cases) {
        // Reset and reload so one row's set never leaks into the next; after the loop, panel is
        // the one loaded for the last row.
        ui::resetModel();
        panel = LoadPanel(0, "test.uir", PANEL);
        // std::visit calls the SetCtrlVal overload for the alternative actually held, so int,
        // double and string rows reach different overloads.
        int status = std::visit([&](auto& v) { return SetCtrlVal(panel, c.control, v); }, c.set);
        EXPECT_EQ(status, c.status) << c.control;
        // A button and a graph hold no value, so reading one into an int also reports
        // UIE_WRONG_KIND; the value comparison below is skipped for them.
        if (c.control == BUTTON || c.control == GRAPH) {
            EXPECT_EQ(GetCtrlVal(panel, c.control, i), UIE_WRONG_KIND);
            continue;
        }
        // The type of the expected value picks the read: strings go through s, and both int and
        // double expectations through d.
        if (auto* want = std::get_if<std::string>(&c.read)) {
            GetCtrlVal(panel, c.control, s);
            EXPECT_EQ(s, *want) << c.control;
        } else {
            GetCtrlVal(panel, c.control, d);
            // An int expectation is widened to double, so one comparison covers NUM_INT 42 and
            // NUM_DBL 3.0 alike.
            EXPECT_DOUBLE_EQ(d, std::holds_alternative<int>(c.read) ? std::get<int>(c.read) : std::get<double>(c.read))
                << c.control;
        }
    }
    // Reading a double control into a float is accepted as well.
    EXPECT_EQ(GetCtrlVal(panel, NUM_DBL, f), 0);
    // Control id 99 is not on the panel.
    EXPECT_EQ(GetCtrlVal(panel, 99, i), UIE_NO_SUCH_CONTROL);
}

TEST_F(ControlTest, CommonAttributes) {
    int v = 0;
    std::string s;
    EXPECT_EQ(SetCtrlAttribute(panel, LED, ATTR_DIMMED, 1), 0);
    GetCtrlAttribute(panel, LED, ATTR_DIMMED, v);
    EXPECT_EQ(v, 1);
    SetCtrlAttribute(panel, LED, ATTR_VISIBLE, 0);
    GetCtrlAttribute(panel, LED, ATTR_VISIBLE, v);
    EXPECT_EQ(v, 0);
    SetCtrlAttribute(panel, MESSAGE, ATTR_LABEL_TEXT, std::string("fail"));
    GetCtrlAttribute(panel, MESSAGE, ATTR_LABEL_TEXT, s);
    EXPECT_EQ(s, "fail");
    int top, left, height, width;
    GetCtrlBoundingRect(panel, LIST, top, left, height, width);
    EXPECT_EQ(width, 240);
    SetCtrlAttribute(panel, SLIDER, ATTR_MAX_VALUE, 0);  // a max below the min is kept
    double max = 1;
    GetCtrlAttribute(panel, SLIDER, ATTR_MAX_VALUE, max);
    EXPECT_EQ(max, 0);
    // ATTR_INTERVAL is refused on a numeric control as the wrong kind, while an attribute id the
    // model does not know gives UIE_BAD_ATTRIBUTE instead.
    EXPECT_EQ(SetCtrlAttribute(panel, NUM_INT, ATTR_INTERVAL, 1.0), UIE_WRONG_KIND);
    EXPECT_EQ(SetCtrlAttribute(panel, NUM_INT, 9999, 1), UIE_BAD_ATTRIBUTE);
    // SetAttributeForCtrls applies one attribute to each listed control; one unknown id in the
    // list makes the call report UIE_NO_SUCH_CONTROL.
    EXPECT_EQ(SetAttributeForCtrls(panel, ATTR_DIMMED, 1, {NUM_INT, NUM_DBL}), 0);
    GetCtrlAttribute(panel, NUM_DBL, ATTR_DIMMED, v);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(SetAttributeForCtrls(panel, ATTR_DIMMED, 1, {NUM_INT, 99}), UIE_NO_SUCH_CONTROL);
    EXPECT_EQ(SetActiveCtrl(panel, STRING), 0);
    EXPECT_EQ(GetActiveCtrl(panel), STRING);
    EXPECT_EQ(SetActiveCtrl(panel, 99), UIE_NO_SUCH_CONTROL);
}

TEST_F(ControlTest, TextBoxLines) {
    // Index -1 appends, and index 1 inserts before "third"; with three lines present, index 5 is
    // past the end.
    EXPECT_EQ(InsertTextBoxLine(panel, TEXTBOX, -1, "first"), 0);
    EXPECT_EQ(InsertTextBoxLine(panel, TEXTBOX, -1, "third"), 0);
    EXPECT_EQ(InsertTextBoxLine(panel, TEXTBOX, 1, "second"), 0);
    EXPECT_EQ(InsertTextBoxLine(panel, TEXTBOX, 5, "x"), UIE_INDEX_RANGE);
    int n = 0, len = 0;
    GetNumTextBoxLines(panel, TEXTBOX, n);
    EXPECT_EQ(n, 3);
    GetTextBoxLineLength(panel, TEXTBOX, 1, len);
    EXPECT_EQ(len, 6);
    std::string s;
    GetCtrlVal(panel, TEXTBOX, s);
    EXPECT_EQ(s, "first\nsecond\nthird");
    EXPECT_EQ(GetTextBoxLine(panel, TEXTBOX, 3, s), UIE_INDEX_RANGE);
    // Setting a text box's value appends: " end" joins the last line to make "third end", and the
    // newline starts a fourth line.
    SetCtrlVal(panel, TEXTBOX, std::string(" end\nfourth"));
    GetTextBoxLine(panel, TEXTBOX, 2, s);
    EXPECT_EQ(s, "third end");
    GetNumTextBoxLines(panel, TEXTBOX, n);
    EXPECT_EQ(n, 4);
    // Resetting with empty text leaves no lines at all, not one empty line.
    ResetTextBox(panel, TEXTBOX, "");
    GetNumTextBoxLines(panel, TEXTBOX, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(InsertTextBoxLine(panel, STRING, -1, "x"), UIE_WRONG_KIND);
}

TEST_F(ControlTest, PictureShowsAnExistingFileAndNothingOtherwise) {
    kdtest::TempFolder folder;
    folder.write("pass.bmp", std::string("BM"));
    // An existing file is shown and its path read back from the snapshot; a missing file still
    // returns 0 but clears the image.
    EXPECT_EQ(DisplayImageFile(panel, PICTURE, folder.file("pass.bmp")), 0);
    EXPECT_EQ(snapshotControl(panel, PICTURE)->image, folder.file("pass.bmp"));
    EXPECT_EQ(DisplayImageFile(panel, PICTURE, folder.file("fail.bmp")), 0);
    EXPECT_EQ(snapshotControl(panel, PICTURE)->image, "");
    EXPECT_EQ(DisplayImageFile(panel, LED, folder.file("pass.bmp")), UIE_WRONG_KIND);
}

TEST_F(ControlTest, TimersTickByHandWhileEnabled) {
    int ticks = 0;
    // Counts only timer ticks; the callback returns 0 for every event.
    registerCallback("timerCb", [&](int, int, int event, void*, int, int) {
        if (event == EVENT_TIMER_TICK) ++ticks;
        return 0;
    });
    double interval = 0;
    GetCtrlAttribute(panel, TIMER, ATTR_INTERVAL, interval);
    EXPECT_EQ(interval, 0.5);
    // One timer is ticked, so the callback runs once; the interval read just before comes from the
    // resource.
    EXPECT_EQ(tickAllTimers(), 1);
    SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 0);
    // After ATTR_ENABLED is set to 0, a tick no longer reaches the callback, so ticks stays at 1,
    // yet timerControls still lists the timer.
    EXPECT_EQ(tickTimer(panel, TIMER), 0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timerControls().size(), 1u);
    EXPECT_EQ(tickTimer(panel, NUM_INT), UIE_WRONG_KIND);
}

TEST_F(ControlTest, UserInputFiresValueChangedThenCommit) {
    std::vector<std::pair<int, int>> events;
    registerCallback("cb", [&](int, int control, int event, void*, int, int) {
        events.push_back({control, event});
        return 0;
    });
    // A user-set value fires EVENT_VAL_CHANGED then EVENT_COMMIT on that control; a button press
    // fires only EVENT_COMMIT.
    userSetValue(panel, NUM_DBL, 4.5);
    userPressButton(panel, BUTTON);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{
                          {NUM_DBL, EVENT_VAL_CHANGED}, {NUM_DBL, EVENT_COMMIT}, {BUTTON, EVENT_COMMIT}}));
    double d = 0;
    GetCtrlVal(panel, NUM_DBL, d);
    EXPECT_EQ(d, 4.5);
    // A string offered by the user to a numeric control is refused as the wrong kind.
    EXPECT_EQ(userSetValue(panel, NUM_DBL, std::string("x")), UIE_WRONG_KIND);
}

}  // namespace
