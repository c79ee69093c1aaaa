#pragma once
// The callbacks of the main graph and its tools on the main panel, the
// style and text popups, and the date-with-time menu command. Control
// callbacks take (panel, control, event, callback data, event data 1 and 2).
namespace viewer::graph {

// Cursors, read-outs, zoom (graph 2 and its tool controls).
int GrCallback(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRedCursor(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbBlackCursor(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbDifference(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRedMin(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRedMax(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbBlackMin(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cdBlackMax(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbZoomX(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbZoomY(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbZoomXY(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbZoom(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRestore(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbZoomNew(int panel, int control, int event, void* data, int eventData1, int eventData2);

// Plot choice and presentation.
int cbListSignals(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbKindOfPlot(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbPlot1(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbPlot2(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSign(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbPlotted(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSignalFeaturesOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbFreq(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRatedPlot(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbFormatGraphOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbFormatGraphCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);

// The date-with-time menu command (main menu item 19): toggles the item and
// relabels the X range shown.
void toggleDateWithTime();
// The main menu's "Date with time" item.
void cbGraphOptions(int menuBar, int item, void* data, int panel);

// Registers every callback above by the name the resource tables give.
void registerGraphCallbacks();

}  // namespace viewer::graph
