#pragma once
// The analysis panel seen from the user's side: the window read-out of the
// overview cursors, the kind ring, the single-event switch, the overview's
// zoom and restore, and Start. Callbacks return 0, except that Start returns
// -1 when it stops.
namespace viewer {

int cbValGraph(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbStartAnalysis(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbTask(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbEvents(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbTimeZoom(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbTimeRestore(int panel, int control, int event, void* data, int eventData1, int eventData2);

// Binds the names of the resource tables to the callbacks above.
void registerLauncherCallbacks();

}  // namespace viewer
