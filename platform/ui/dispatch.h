#pragma once
// Calling callbacks. These calls are synchronous and re-entrant, work on
// hidden, dimmed and undisplayed controls and panels, and give the
// callback's result (0 when there is no callback).
namespace ui {

int CallCtrlCallback(int panel, int control, int event, int eventData1, int eventData2, int* result);
int CallPanelCallback(int panel, int event, int eventData1, int eventData2, int* result);
int CallMenuCallback(int menuBar, int item, int panel);

// The event fired at the control as a caller does that wants only the
// callback's result (0 also when there is no such control).
int fireCtrlEvent(int panel, int control, int event);

}  // namespace ui
