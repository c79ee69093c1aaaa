#pragma once
// The storage panel: the drive's sizes, the saving limits, the fitting
// duration and the cap of the recording length.
namespace agent {

// Refreshes the saving limits (50 MB for a switched-on kind, else 0) and the
// sizes of the drive of the header path in the main window; returns 0.
int SetFreeMemory();
// Shows the sum of the limits and the fitting duration; returns the number of
// whole flicker intervals that fit.
int CalculateMemory();

int cbManageOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbCalculateMemory(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSCalculateMemory(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRCalculateMemory(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRundCalculateMemory(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Menu command: refresh, calculate and show the panel.
void cbM_Management(int menuBar, int item, void* data, int panel);

void registerStorageCallbacks();

}  // namespace agent
