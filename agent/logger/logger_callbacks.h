#pragma once
// Callbacks of the logger's project lists and the logger menu commands.

namespace agent {

// Project lists: a double click stops a running project, a right click
// removes a stopped one. 0, or -1 when the line does not qualify or the user
// declines.
int cbPrList(int panel, int control, int event, void* callbackData, int eventData1, int eventData2);

// Menu: list the projects of a chosen drive in the main window.
void cbShowStatusMRL();
// Menu: stop the project of a chosen header.
void cbStopMRL();

}  // namespace agent
