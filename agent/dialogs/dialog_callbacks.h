#pragma once
// Callbacks of the measuring, script and saving panels. All act on the
// commit event and return 0.

namespace agent {

int cbMeasOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbMeasCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);
int ScriptOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cdMDir(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSavingOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSavingCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace agent
