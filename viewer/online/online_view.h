#pragma once
// The online view of a running recording: the analysis panel's command opens
// the spectrum or the vector diagram, and every tick of the main panel's
// timer shows the activity record in it.
namespace viewer {
namespace online {

int cbOnlineView(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbTimer(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace online

void registerOnlineViewCallbacks();

}  // namespace viewer
