#pragma once
// What a user does, as the front end (or a test) reports it. Each call fires
// the events the run-time would, in order, and never re-enters a callback of
// the same control that is still running (such input is dropped, returning
// UIE_BAD_VALUE). For lists, rings and checklists a non-zero result of the
// click or key-press callback vetoes the input: the selection stays and no
// value-changed event follows. Results: 1 when vetoed, 0 otherwise, negative
// for a bad handle or control.
#include "platform/ui/model_types.h"

namespace ui {

int userPressButton(int panel, int control);                   // commit
int userSetValue(int panel, int control, const Value& value);  // value changed, commit
int userClickItem(int panel, int control, int index);          // left click, value changed, commit
int userDoubleClickItem(int panel, int control, int index);    // click, then left double click
int userCheckItem(int panel, int control, int index);          // toggles the check mark
int userPressKey(int panel, int control, int key);             // key press; arrows move a list
int userRightClick(int panel, int control, int top, int left);
// A right click on a line of a list box or checklist: the line becomes the
// current one (no events of its own) and the one GetRightClickedItem gives,
// then the right click fires as userRightClick's does. userRightClick on a
// list is a click on no line.
int userRightClickItem(int panel, int control, int index, int top, int left);
int userMoveFocus(int panel, int control);  // lost focus, got focus
// Dragging a cursor fires value changed; releasing it fires commit.
int userDragCursor(int panel, int control, int cursor, double x, double y, bool released);
int userClosePanel(int panel);  // close event to the panel callback
// Esc on a dialog: presses its Cancel or Close button (pressed := that
// control) when it has one that is shown and not dimmed; otherwise closes it
// as its close box does, and a dialog without a panel callback is hidden.
int userEscape(int panel, int& pressed);
// Return on a dialog that the control holding the keyboard left to it (a
// multi-line text box and a list take Return themselves): presses its OK
// (pressed := that control) when it has one that is shown and not dimmed;
// 1 and nothing pressed otherwise. A field's own commit on Return comes
// first, so OK takes the value typed.
int userReturn(int panel, int& pressed);
int userChooseMenuItem(int menuBar, int item, int panel);  // dimmed items do nothing

}  // namespace ui
