#pragma once
// The result views of one record at a time (harmonic spectrum, vector
// diagrams) and the EN 50160 detail view. Callbacks of the user-interface
// thread; all return 0 except cbDet, which returns -1 when its panel cannot
// be loaded.
namespace viewer {

int cbHarmSlider(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbHarmSwitch(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbPhase(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbInsertHarmPlot(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbUnbalanceSlider(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbInsertVectU(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbInsertVectI(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Panel callback of both views.
int cbHarmPlot(int panel, int event, void* data, int eventData1, int eventData2);

int cbDet(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbChangeOrder(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbENDetOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbENDetPrint(int panel, int control, int event, void* data, int eventData1, int eventData2);

// Binds the names of the resource tables to these callbacks and to the event
// navigation's.
void registerViewCallbacks();

}  // namespace viewer
