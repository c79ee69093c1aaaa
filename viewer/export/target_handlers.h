#pragma once
// The result controls that become the output target and open the context
// menu on a right click (event data 1 = top, 2 = left of the mouse).
namespace viewer::output {

int cbVector_U(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbVectorI(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbHarmGraph(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbENPicture(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbDetGraph(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbENDescription(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbPrDescr(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbStatResults(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace viewer::output
