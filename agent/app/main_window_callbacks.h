#pragma once
// Callbacks of the main window: the panel itself, its timers and its menus.

namespace agent {

// (panel, event, callbackData, eventData1, eventData2)
int cbPanel(int panel, int event, void* data, int eventData1, int eventData2);
// (panel, control, event, callbackData, eventData1, eventData2)
int cbTimer1(int panel, int control, int event, void* data, int eventData1, int eventData2);

// Menu commands (menuBar, item, callbackData, panel).
void cbLoad(int menuBar, int item, void* data, int panel);
void cbSave(int menuBar, int item, void* data, int panel);
void cbQuit(int menuBar, int item, void* data, int panel);
void cbInterface(int menuBar, int item, void* data, int panel);
void cbMeasuring(int menuBar, int item, void* data, int panel);
void cbRange(int menuBar, int item, void* data, int panel);
void cbScriptEditor(int menuBar, int item, void* data, int panel);
void cbSaving(int menuBar, int item, void* data, int panel);
void cbEvents(int menuBar, int item, void* data, int panel);
void cbStart(int menuBar, int item, void* data, int panel);
void cbStop(int menuBar, int item, void* data, int panel);
void cbChangeConfig(int menuBar, int item, void* data, int panel);

}  // namespace agent
