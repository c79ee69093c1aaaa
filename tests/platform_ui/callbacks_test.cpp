/*
 * Drives the UI layer's callbacks through UiFixture's panel and script. Callbacks are reached in
 * several ways: called directly, fired by simulated user input or timer ticks, or triggered by
 * panel close and menu choices. The script supplies the user's answers to modal waits and popup
 * menus, counts beeps and records the last call. The callbacks are registered by name and capture
 * test locals by reference. The dialog helper builds its own resource file, so the Esc and Return
 * tests load a fresh dialog for each case.
 */
#include <gtest/gtest.h>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/menus.h"
#include "platform/ui/status.h"
#include "platform/ui/timers.h"
#include "platform/ui/user_input.h"
#include "test_panel.h"

using namespace ui;
using namespace uitest;

namespace {

using CallbackTest = UiFixture;

TEST_F(CallbackTest, NestedCallCtrlCallbackChainsRunInOrder) {
    // Each control's callback fires the next one; the chain is five deep.
    std::vector<std::string> trace;
    const int chain[] = {NUM_INT, NUM_DBL, STRING, TOGGLE, SLIDER};
    // Each callback in the chain calls the next control's callback with d1+1 and returns d1+10.
    // The innermost, SLIDER, gets d1 = 4 and returns 14. Each level then logs what the next one
    // returned (14, 13, 12, 11), and the outer call's result is 10. The trace shows every enter
    // before any leave, so each nested call finishes before its caller goes on.
    registerCallback("cb", [&](int p, int control, int event, void*, int d1, int) {
        trace.push_back("enter " + std::to_string(control) + "/" + std::to_string(event));
        for (size_t k = 0; k + 1 < 5; ++k)
            if (chain[k] == control) {
                int result = 0;
                CallCtrlCallback(p, chain[k + 1], EVENT_VAL_CHANGED, d1 + 1, 0, &result);
                trace.push_back("got " + std::to_string(result));
            }
        trace.push_back("leave " + std::to_string(control));
        return d1 + 10;
    });
    SetCtrlAttribute(panel, STRING, ATTR_DIMMED, 1);
    SetCtrlAttribute(panel, TOGGLE, ATTR_VISIBLE, 0);  // works on hidden, dimmed and undisplayed controls
    int result = 0;
    ASSERT_EQ(CallCtrlCallback(panel, NUM_INT, EVENT_COMMIT, 0, 0, &result), 0);
    EXPECT_EQ(result, 10);
    std::vector<std::string> expected = {"enter 1/1", "enter 2/2", "enter 3/2", "enter 7/2", "enter 13/2",
                                         "leave 13",  "got 14",    "leave 7",   "got 13",    "leave 3",
                                         "got 12",    "leave 2",   "got 11",    "leave 1"};
    EXPECT_EQ(trace, expected);
    // An unknown control number is an error. A control without a callback returns 0 and also sets
    // result to 0.
    EXPECT_EQ(CallCtrlCallback(panel, 99, EVENT_COMMIT, 0, 0, &result), UIE_NO_SUCH_CONTROL);
    EXPECT_EQ(CallCtrlCallback(panel, LED, EVENT_COMMIT, 0, 0, &result), 0) << "no callback gives 0";
    EXPECT_EQ(result, 0);
}

TEST_F(CallbackTest, UserInputNeverReentersARunningCallback) {
    int commits = 0;
    int nested = 1;
    // The callback presses its own button while its commit is still running. That nested press is
    // refused with UIE_BAD_VALUE and commits stays at 1, while the outer press returns 0.
    registerCallback("cb", [&](int p, int control, int event, void*, int, int) {
        if (event != EVENT_COMMIT) return 0;
        ++commits;
        nested = userPressButton(p, control);  // a click arriving while this one runs
        return 0;
    });
    EXPECT_EQ(userPressButton(panel, BUTTON), 0);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(nested, UIE_BAD_VALUE);
}

TEST_F(CallbackTest, ATimerTickThatProcessesEventsRunsNoNestedTick) {
    int ticks = 0, innerTicks = -1;
    // The callback processes events and ticks its own timer from inside itself. tickTimer returns
    // how many ticks ran: 1 for the outer call and 0 for the nested one.
    registerCallback("timerCb", [&](int p, int c, int, void*, int, int) {
        ++ticks;
        ProcessSystemEvents();
        innerTicks = tickTimer(p, c);
        return 0;
    });
    EXPECT_EQ(tickTimer(panel, TIMER), 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(innerTicks, 0);
}

TEST_F(CallbackTest, PanelCloseAndMenus) {
    std::vector<int> panelEvents;
    registerPanelCallback("panelCb", [&](int, int event, void*, int, int) {
        panelEvents.push_back(event);
        return 0;
    });
    std::vector<int> chosen;
    registerMenuCallback("menuCb", [&](int, int item, void*, int p) {
        EXPECT_EQ(p, panel);
        chosen.push_back(item);
    });
    // Closing the panel delivers exactly one EVENT_CLOSE to the panel callback. The menu callback
    // receives the panel handle as its last argument.
    userClosePanel(panel);
    EXPECT_EQ(panelEvents, std::vector<int>{EVENT_CLOSE});

    int bar = GetPanelMenuBar(panel);
    // A dimmed item returns 1 and does not reach the menu callback, so only the OPEN choice and
    // the popup's SAVE land in chosen.
    EXPECT_EQ(userChooseMenuItem(bar, ITEM_DIM, panel), 1) << "a dimmed item does nothing";
    EXPECT_EQ(userChooseMenuItem(bar, ITEM_OPEN, panel), 0);
    SetMenuBarAttribute(bar, ITEM_SAVE, ATTR_CHECKED, 1);
    int checked = 0;
    GetMenuBarAttribute(bar, ITEM_SAVE, ATTR_CHECKED, checked);
    EXPECT_EQ(checked, 1);
    SetMenuBarAttribute(bar, ITEM_SAVE, ATTR_ITEM_NAME, std::string("Save as"));
    std::string name;
    GetMenuBarAttribute(bar, ITEM_SAVE, ATTR_ITEM_NAME, name);
    EXPECT_EQ(name, "Save as");
    EXPECT_EQ(SetMenuBarAttribute(bar, 42, ATTR_DIMMED, 1), UIE_NO_SUCH_ITEM);

    // Each scripted answer serves one popup call. RunPopupMenu returns 0 for a dimmed item and
    // when no answer is queued. lastCall records the menu shown, with its three items and the top
    // coordinate 10 passed in.
    script.answerMenu(ITEM_SAVE);
    EXPECT_EQ(RunPopupMenu(bar, MENU_FILE, panel, 10, 20), ITEM_SAVE);
    script.answerMenu(ITEM_DIM);
    EXPECT_EQ(RunPopupMenu(bar, MENU_FILE, panel, 10, 20), 0);
    EXPECT_EQ(RunPopupMenu(bar, MENU_FILE, panel, 10, 20), 0) << "no scripted choice";
    EXPECT_EQ(chosen, (std::vector<int>{ITEM_OPEN, ITEM_SAVE}));
    auto call = script.lastCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->menu.items.size(), 3u);
    EXPECT_EQ(call->menu.top, 10);

    // A menu bar loaded on its own gets a handle above the panel's bar. The second discard of the
    // same handle fails with UIE_BAD_HANDLE.
    int alone = LoadMenuBar(0, "test.uir", MENUBAR);
    EXPECT_GT(alone, bar);
    EXPECT_EQ(DiscardMenuBar(alone), 0);
    EXPECT_EQ(DiscardMenuBar(alone), UIE_BAD_HANDLE);
}

TEST_F(CallbackTest, TheModalWaitTakesAScriptedCommit) {
    // The scripted commit runs its action, typing into STRING, before GetUserEvent returns
    // EVENT_COMMIT and STRING as the control. An unknown panel handle gives UIE_BAD_HANDLE.
    script.answerCommit(STRING, [&] { SetCtrlVal(panel, STRING, std::string("typed")); });
    int control = 0;
    EXPECT_EQ(GetUserEvent(panel, {BUTTON, STRING}, control), EVENT_COMMIT);
    EXPECT_EQ(control, STRING);
    std::string s;
    GetCtrlVal(panel, STRING, s);
    EXPECT_EQ(s, "typed");
    EXPECT_EQ(GetUserEvent(panel + 999, {BUTTON}, control), UIE_BAD_HANDLE);
}

TEST_F(CallbackTest, PointerAndMouse) {
    SetWaitCursor(1);
    EXPECT_EQ(GetWaitCursor(), 1);
    SetWaitCursor(0);
    EXPECT_EQ(GetWaitCursor(), 0);
    EXPECT_EQ(SetMouseCursor(VAL_DRAG_CURSOR), 0);
    EXPECT_EQ(GetMouseCursor(), VAL_DRAG_CURSOR);
    // Cursor number 99 is refused and the current cursor kept, and the cursor is then set back to
    // the default.
    EXPECT_EQ(SetMouseCursor(99), UIE_BAD_VALUE);
    SetMouseCursor(VAL_DEFAULT_CURSOR);
    // The mouse sits at 70,35 on the panel and reads 50,25 relative to LIST, so LIST's origin is
    // 20,10 on the panel. The true argument shows up as the left button being down.
    setMousePosition(panel, 70, 35, true);
    int x, y, l, r;
    GetRelativeMouseState(panel, LIST, x, y, l, r);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 25);
    EXPECT_EQ(l, 1);
    Beep();
    EXPECT_EQ(script.beeps(), 1);
}

}  // namespace

namespace {

// A shown dialog with OK (1) and Cancel (2) whose presses and close events
// land in events; its handle, or a negative status.
int okCancelDialog(int id, const char* panelCallback, int closeControl, int acceptControl,
                   std::vector<std::string>& events) {
    // The panel holds OK as control 1 and Cancel as control 2, both tied to "cb". Each call
    // registers "cb" and "panelCb" again, capturing the caller's events vector by reference.
    ResourceFile file;
    file.panels.push_back(PanelResource{
        .id = id,
        .callback = panelCallback,
        .closeControl = closeControl,
        .acceptControl = acceptControl,
        .controls = {{.number = 1, .kind = CtrlKind::CommandButton, .label = "OK", .callback = "cb"},
                     {.number = 2, .kind = CtrlKind::CommandButton, .label = "Cancel", .callback = "cb"}}});
    registerResourceFile("dialog.uir", file);
    registerCallback("cb", [&events](int, int control, int event, void*, int, int) {
        if (event == EVENT_COMMIT) events.push_back("commit " + std::to_string(control));
        return 0;
    });
    registerPanelCallback("panelCb", [&events](int, int event, void*, int, int) {
        if (event == EVENT_CLOSE) events.push_back("close");
        return 0;
    });
    // The dialog is only shown when it loaded; a negative status is returned as it is.
    const int dialog = LoadPanel(0, "dialog.uir", id);
    if (dialog > 0) DisplayPanel(dialog);
    return dialog;
}

// Esc on a dialog: its Cancel (or Close) button when it offers one, else what
// its close box does, else the dialog is hidden.
TEST_F(CallbackTest, EscPressesTheDialogsCancelOrClosesIt) {
    // closeControl names the Cancel button. result is userEscape's status, and pressed is the
    // control it pressed, or 0. With Cancel dimmed, Esc returns 1 and does nothing. With no
    // Cancel, the panel callback gets EVENT_CLOSE and the dialog stays. With neither a Cancel nor
    // a panel callback, the dialog is hidden.
    constexpr int kDialog = 40, kCancel = 2;
    const struct {
        const char* name;
        int closeControl;
        const char* panelCallback;
        bool cancelDimmed;
        int result, pressed;
        std::vector<std::string> events;
        int visibleAfter;
    } cases[] = {
        {"cancel", kCancel, "panelCb", false, 0, kCancel, {"commit 2"}, 1},
        {"cancel dimmed", kCancel, "panelCb", true, 1, 0, {}, 1},
        {"close box", 0, "panelCb", false, 0, 0, {"close"}, 1},
        {"neither", 0, "", false, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        const int dialog = okCancelDialog(kDialog, c.panelCallback, c.closeControl, 0, events);
        ASSERT_GT(dialog, 0);
        // Dimming is set on every round, either way, so each case is explicit about Cancel's
        // state.
        SetCtrlAttribute(dialog, kCancel, ATTR_DIMMED, c.cancelDimmed ? 1 : 0);
        int pressed = -1;
        EXPECT_EQ(userEscape(dialog, pressed), c.result);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(events, c.events);
        int visible = -1;
        GetPanelAttribute(dialog, ATTR_PANEL_VISIBLE, visible);
        EXPECT_EQ(visible, c.visibleAfter);
        // Each case discards its dialog, and the next case loads a fresh one with its own events
        // vector.
        DiscardPanel(dialog);
    }
}

// Return on a dialog presses its OK when it offers one; without one, or with
// the OK dimmed or hidden, nothing happens and the dialog stays.
TEST_F(CallbackTest, ReturnPressesTheDialogsOk) {
    // acceptControl names the OK button. A dimmed or hidden OK, or none at all, gives result 1 and
    // no commit. In every case the dialog stays visible.
    constexpr int kDialog = 41, kOk = 1;
    const struct {
        const char* name;
        int acceptControl;
        int okAttribute, okAttributeValue;
        int result, pressed;
        std::vector<std::string> events;
    } cases[] = {
        {"ok", kOk, ATTR_DIMMED, 0, 0, kOk, {"commit 1"}},
        {"ok dimmed", kOk, ATTR_DIMMED, 1, 1, 0, {}},
        {"ok hidden", kOk, ATTR_VISIBLE, 0, 1, 0, {}},
        {"none", 0, ATTR_DIMMED, 0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;
        const int dialog = okCancelDialog(kDialog, "panelCb", 2, c.acceptControl, events);
        ASSERT_GT(dialog, 0);
        // In the hidden case, ATTR_VISIBLE is set to 0; the other cases set ATTR_DIMMED to the
        // case's value.
        SetCtrlAttribute(dialog, kOk, c.okAttribute, c.okAttributeValue);
        int pressed = -1;
        EXPECT_EQ(userReturn(dialog, pressed), c.result);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(events, c.events);
        int visible = -1;
        GetPanelAttribute(dialog, ATTR_PANEL_VISIBLE, visible);
        EXPECT_EQ(visible, 1);
        DiscardPanel(dialog);
    }
    int pressed = -1;
    // An unknown panel handle fails with UIE_BAD_HANDLE and still sets pressed to 0.
    EXPECT_EQ(userReturn(9999, pressed), UIE_BAD_HANDLE);
    EXPECT_EQ(pressed, 0);
}

}  // namespace
