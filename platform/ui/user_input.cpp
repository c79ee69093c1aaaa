/*
 * Replays user input by changing the model and firing control, panel and menu callbacks in the
 * order the run-time would. Most entry points hold a detail::Busy guard on their target, change
 * the control inside short Txn scopes and fire callbacks only after each scope ends. The list
 * inputs share inspect, moveTo and one veto rule: a non-zero click or key result keeps the
 * selection where it is.
 */
#include "platform/ui/user_input.h"

#include "platform/ui/busy.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/model.h"
#include "platform/ui/panels.h"
#include "platform/ui/status.h"
#include "platform/ui/value.h"

namespace ui {

using detail::Txn;

namespace {

int fire(int panel, int control, int event, int d1 = 0, int d2 = 0) {
    int result = 0;
    int status = CallCtrlCallback(panel, control, event, d1, d2, &result);
    // A negative dispatch status wins over the callback's result. Otherwise the callback's own
    // result is returned, so callers read any non-zero value as a veto.
    return status < 0 ? status : result;
}

// The control's kind and item count, or a negative status.
int inspect(int panel, int control, CtrlKind& kind, int& items, int& index) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    kind = c->kind;
    items = static_cast<int>(c->items.size());
    // The current selection, compared with the clicked or keyed index to decide whether the
    // selection moves.
    index = c->index;
    return UIE_NO_ERROR;
}

void select(int panel, int control, int index) {
    Txn t;
    int status;
    if (Control* c = t.control(panel, control, status)) {
        c->index = index;
        t.changed(ChangeKind::ControlValue, panel, control);
    }
}

// Selects index after a click or key that was not vetoed.
int moveTo(int panel, int control, int index) {
    // The index is stored before the events fire, so the value-changed and commit callbacks
    // already see the new selection.
    select(panel, control, index);
    fire(panel, control, EVENT_VAL_CHANGED, index);
    fire(panel, control, EVENT_COMMIT, index);
    return 0;
}

int rightClick(int panel, int control, int top, int left) {
    int r = fire(panel, control, EVENT_RIGHT_CLICK, top, left);
    // Any non-zero callback result becomes 1, the veto result; a negative status passes through
    // unchanged.
    return r < 0 ? r : (r != 0 ? 1 : 0);
}

}  // namespace

int userPressButton(int panel, int control) {
    detail::Busy busy(panel, control);
    // Input for a control whose callback is still running is dropped.
    if (!busy.entered()) return UIE_BAD_VALUE;
    int r = fire(panel, control, EVENT_COMMIT);
    return r < 0 ? r : 0;
}

int userSetValue(int panel, int control, const Value& value) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    int status;
    {
        Txn t;
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        // Lists are changed through their items, not a value. A numeric control takes only a
        // number and a string control only a string.
        if (detail::isList(c->kind)) return UIE_WRONG_KIND;
        if (detail::isNumeric(c->kind) != detail::isNumber(value)) return UIE_WRONG_KIND;
        // Numbers are converted to the control's data type, so 2.6 stored on an int control
        // becomes 3.
        c->value = detail::isNumber(value) ? detail::asType(c->type, value) : value;
        t.changed(ChangeKind::ControlValue, panel, control);
    }
    fire(panel, control, EVENT_VAL_CHANGED);
    fire(panel, control, EVENT_COMMIT);
    return 0;
}

int userClickItem(int panel, int control, int index) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    CtrlKind kind{};
    int items = 0, current = 0;
    int status = inspect(panel, control, kind, items, current);
    if (status < 0) return status;
    if (!detail::isList(kind)) return UIE_WRONG_KIND;
    if (index < 0 || index >= items) return UIE_INDEX_RANGE;
    // A vetoed click fires no value-changed and no commit event.
    if (fire(panel, control, EVENT_LEFT_CLICK, index) != 0) return 1;
    // Clicking the item that is already selected fires only the click.
    if (index != current) moveTo(panel, control, index);
    return 0;
}

int userDoubleClickItem(int panel, int control, int index) {
    // The double click fires only after a click that was neither vetoed nor failed. The click's
    // busy guard has ended by then, so a new one can be entered.
    int r = userClickItem(panel, control, index);
    if (r != 0) return r;
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    return fire(panel, control, EVENT_LEFT_DOUBLE_CLICK, index) != 0 ? 1 : 0;
}

int userCheckItem(int panel, int control, int index) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    CtrlKind kind{};
    int items = 0, current = 0;
    int status = inspect(panel, control, kind, items, current);
    if (status < 0) return status;
    if (kind != CtrlKind::Checklist) return UIE_WRONG_KIND;
    if (index < 0 || index >= items) return UIE_INDEX_RANGE;
    if (fire(panel, control, EVENT_LEFT_CLICK, index) != 0) return 1;
    {
        Txn t;
        // The control is found again because the click callback ran in between. The line's check
        // mark is toggled, not set, and the line becomes the current one.
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        c->items[static_cast<size_t>(index)].checked = !c->items[static_cast<size_t>(index)].checked;
        c->index = index;
        t.changed(ChangeKind::ControlItems, panel, control);
    }
    fire(panel, control, EVENT_VAL_CHANGED, index);
    fire(panel, control, EVENT_COMMIT, index);
    return 0;
}

int userPressKey(int panel, int control, int key) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    CtrlKind kind{};
    int items = 0, current = 0;
    int status = inspect(panel, control, kind, items, current);
    if (status < 0) return status;
    if (fire(panel, control, EVENT_KEYPRESS, key) != 0) return 1;
    if (detail::isList(kind) && items > 0) {
        int next = current;
        // Up stops at 0 and down at the last item. With 5 items and current 4, down leaves next at
        // 4 and no events fire. With no selection (-1), either arrow selects item 0, and other
        // keys never move the selection.
        if (key == VAL_UP_ARROW_VKEY) next = current > 0 ? current - 1 : 0;
        if (key == VAL_DOWN_ARROW_VKEY) next = current + 1 < items ? current + 1 : items - 1;
        if (next != current) moveTo(panel, control, next);
    }
    return 0;
}

int userRightClick(int panel, int control, int top, int left) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    {
        Txn t;
        int status;
        // A click on the control rather than on a line clears pointerItem. A missing control is
        // not an error here; the dispatch status reports it.
        if (Control* c = t.control(panel, control, status)) c->pointerItem = -1;
    }
    return rightClick(panel, control, top, left);
}

int userRightClickItem(int panel, int control, int index, int top, int left) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    {
        Txn t;
        int status;
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        if (c->kind != CtrlKind::ListBox && c->kind != CtrlKind::Checklist) return UIE_WRONG_KIND;
        if (index < 0 || index >= static_cast<int>(c->items.size())) return UIE_INDEX_RANGE;
        c->pointerItem = index;
        c->index = index;
        // Only a value change is recorded; no click or value-changed event fires for the new
        // current line.
        t.changed(ChangeKind::ControlValue, panel, control);
    }
    return rightClick(panel, control, top, left);
}

int userMoveFocus(int panel, int control) {
    int previous;
    {
        Txn t;
        int status;
        if (!t.control(panel, control, status)) return status;
        Panel* p = t.panel(panel);
        // A previous value of 0 means no control had focus, so no lost-focus event fires.
        previous = p->activeCtrl;
        p->activeCtrl = control;
        t.changed(ChangeKind::PanelAttribute, panel, control);
    }
    // Focus moves in the model before either event fires. Re-focusing the control that already has
    // it fires only got focus.
    if (previous && previous != control) {
        detail::Busy busy(panel, previous);
        // A busy control misses its focus event, but focus has still moved and no error is
        // returned.
        if (busy.entered()) fire(panel, previous, EVENT_LOST_FOCUS);
    }
    detail::Busy busy(panel, control);
    if (busy.entered()) fire(panel, control, EVENT_GOT_FOCUS);
    return 0;
}

int userDragCursor(int panel, int control, int cursor, double x, double y, bool released) {
    detail::Busy busy(panel, control);
    if (!busy.entered()) return UIE_BAD_VALUE;
    // The cursor is placed, and its position checked, before any event; a failure fires nothing.
    int status = SetGraphCursor(panel, control, cursor, x, y);
    if (status < 0) return status;
    fire(panel, control, released ? EVENT_COMMIT : EVENT_VAL_CHANGED);
    return 0;
}

int userClosePanel(int panel) {
    // The panel's own callback is guarded under control 0.
    detail::Busy busy(panel, 0);
    if (!busy.entered()) return UIE_BAD_VALUE;
    int result = 0;
    int status = CallPanelCallback(panel, EVENT_CLOSE, 0, 0, &result);
    return status < 0 ? status : 0;
}

int userEscape(int panel, int& pressed) {
    pressed = 0;
    int close = 0;
    bool hasCallback = false;
    {
        Txn t;
        const Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        hasCallback = !p->callback.empty();
        // close stays 0 when no close control is set or found, and becomes -1 when there is one
        // but it is dimmed or hidden.
        if (auto c = p->controls.find(p->closeControl); c != p->controls.end())
            close = c->second.dimmed || !c->second.visible ? -1 : c->first;
    }
    if (close < 0) return 1;  // its Cancel is not offered now
    if (close > 0) {
        const int status = userPressButton(panel, close);
        if (status == 0) pressed = close;
        return status;
    }
    // With no close control, a panel that has a callback gets the close event and one without a
    // callback is hidden.
    if (hasCallback) return userClosePanel(panel);
    return HidePanel(panel);
}

int userReturn(int panel, int& pressed) {
    pressed = 0;
    int accept = 0;
    {
        Txn t;
        const Panel* p = t.panel(panel);
        if (!p) return UIE_BAD_HANDLE;
        if (auto c = p->controls.find(p->acceptControl); c != p->controls.end())
            accept = c->second.dimmed || !c->second.visible ? 0 : c->first;
    }
    if (!accept) return 1;
    const int status = userPressButton(panel, accept);
    if (status == 0) pressed = accept;
    return status;
}

int userChooseMenuItem(int menuBar, int item, int panel) {
    {
        Txn t;
        MenuBar* bar = t.menuBar(menuBar);
        if (!bar) return UIE_BAD_HANDLE;
        const MenuItem* found = Txn::menuItem(*bar, item);
        if (!found) return UIE_NO_SUCH_ITEM;
        // Dimmed items and submenu entries return 1 without firing a callback.
        if (found->dimmed || found->isMenu) return 1;
    }
    // The guard is keyed by the negated bar handle, so a menu item's guard never matches that of a
    // control with the same numbers on a panel with that handle.
    detail::Busy busy(-menuBar, item);
    if (!busy.entered()) return UIE_BAD_VALUE;
    return CallMenuCallback(menuBar, item, panel);
}

}  // namespace ui
