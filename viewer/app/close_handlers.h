#pragma once
// The main panel's exit and the handlers that close or cancel a popup.
namespace viewer {

// Main panel: asks before the program ends.
int cbPanel(int panel, int event, void* data, int eventData1, int eventData2);
// Popups shown as windows: hidden when closed (cbPanelDescription, cbKDData, cbResults).
int cbHidePanel(int panel, int event, void* data, int eventData1, int eventData2);
// Close and cancel buttons that take the topmost popup away (cbDescrClose, cbKDValueCancel).
int cbRemovePopup(int panel, int control, int event, void* data, int eventData1, int eventData2);
// The protocol's close button: the protocol panel is discarded; its results stay.
int cbClose(int panel, int control, int event, void* data, int eventData1, int eventData2);
// The protocol's print button: prints the protocol text.
int cbPrintDescr(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace viewer
