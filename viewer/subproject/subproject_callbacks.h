#pragma once
// The sub-project command: the window between the overview's cursors becomes
// a new project, which is then opened in place of the current one.
namespace viewer {
namespace subproject {

// Fills a new (never shown) sub-project panel with the project's event files
// and fires its extraction command. -1 when the panel cannot be loaded.
int cbToSubPrj(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Commit: the extraction; 0 when the sub-project was written and loaded, -1
// when it stopped. Right click: the context menu as for a table.
int cbAddToSPrj(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace subproject

void registerSubProjectCallbacks();

}  // namespace viewer
