#pragma once
// Callbacks of the start panel (mode, instrument search, tasks) and of the
// interface panel (type and test). All take (panel, control, event,
// callbackData, eventData1, eventData2).

namespace agent {

int cbDirectMeasurement(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbChooseIF(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbMRL5(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbStartTask(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbQuitKDAgent(int panel, int control, int event, void* data, int eventData1, int eventData2);
// The start panel's own callback (panel, event, callbackData, eventData1, eventData2).
int cbPanelStart(int panel, int event, void* data, int eventData1, int eventData2);

int cbIFType(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbIFTest(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbIF_OK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbIF_Cancel(int panel, int control, int event, void* data, int eventData1, int eventData2);

// The interface panel shows the interface a task start chose (type, and the
// address, or the port and baud rate, that the type uses), with the controls
// the type needs, so that its test tries the chosen instrument.
void showChosenInterface(int interfaceType, int gpibAddress, int portNumber, int baudRate);

// The project header chosen with the file dialog sets the project folder and
// base name and the main window's header path; false when cancelled.
// withExtension keeps ".hdr" in global_name (the saving command's form).
bool chooseProjectHeader(bool withExtension);

}  // namespace agent
