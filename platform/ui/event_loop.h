#pragma once
// The event loop and the pointer. RunUserInterface makes its thread the UI
// thread (if none is yet) and serves work handed to it until
// QuitUserInterface. ProcessSystemEvents serves that work and lets the front
// end handle input; inside a timer-tick callback it does nothing, so a tick
// never runs a nested analysis.
#include <vector>

namespace ui {

int RunUserInterface();  // returns the code given to QuitUserInterface
int QuitUserInterface(int code);
int ProcessSystemEvents();
int ProcessDrawEvents();
int SetSleepPolicy(int policy);  // accepted, no effect
void Beep();

// A modal wait for the next commit on one of controls of panel (the host
// answers it); control gets the control that committed. Returns EVENT_COMMIT.
int GetUserEvent(int panel, const std::vector<int>& controls, int& control);

enum PointerShape {
    VAL_DEFAULT_CURSOR = 0,
    VAL_HOUR_GLASS_CURSOR = 1,
    VAL_CROSS_HAIR_CURSOR = 2,
    VAL_POINTER_ARMED_CURSOR = 3,
    VAL_DRAG_CURSOR = 4
};
int SetWaitCursor(int on);
int GetWaitCursor();
int SetMouseCursor(int shape);
int GetMouseCursor();

// The mouse position in panel coordinates, as the front end (or a test) reports it.
void setMousePosition(int panel, int x, int y, bool leftDown = false, bool rightDown = false);
// Relative to the control's top left corner.
int GetRelativeMouseState(int panel, int control, int& x, int& y, int& leftDown, int& rightDown);

}  // namespace ui
