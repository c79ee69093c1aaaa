#pragma once
// The DipsPanel's callbacks: its event rows (list 2) and their points in the
// scatter graph (graph 3) follow each other, a double click shows the event
// on the main graph, a right click opens the context menu on the list or the
// graph; closing and the project description.
namespace viewer {

// List 2: a chosen row marks its point; a double click shows its event with
// the panel's pre- and post-event times; a right click offers the export.
int cbDipDescr(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Graph 3: a clicked point selects its row; the graph is the output target.
int cbDipsGraph(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Panel callback: the close box hides the panel (it stays loaded).
int cbDips(int panel, int event, void* data, int eventData1, int eventData2);
// Close button: removes the topmost popup, the panel itself.
int cbDipClose(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Description button: the project description as a popup.
int cbViewDescr(int panel, int control, int event, void* data, int eventData1, int eventData2);

void registerDipsPanelCallbacks();

}  // namespace viewer
