#pragma once
// The ranges panel: range rings per analyzer model, clamps and their current
// ranges, and the sampling frequencies of the snapshot sheet for the model.
#include "agent/ranges/clamp_table.h"

namespace agent {

int SetVoltageRanges(int model, int panel, int control);
int SetCurrentRanges(int model, int panel, int control);
int SetDefaultRanges(int panel, int control);
// Fills the clamp ring from "CLAMPS.CFG"; -1 (ring empty) when the table
// cannot be opened or is malformed.
int ReadClampInfo(int panel, int control);
// The same from a table already read.
int fillClampRing(int panel, int control, const ClampTable& table);
// Range rings of the four channels for the model, showing the stored ranges,
// and the snapshot sheet's sampling frequencies; returns 0.
int SetRanges_and_Smpl(int model);

int cbExt1(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbExt2(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbExt3(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbExt4(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbClamp1(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbClamp2(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbClamp3(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbClamp4(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRangeOK(int panel, int control, int event, void* data, int eventData1, int eventData2);

void registerRangesCallbacks();

}  // namespace agent
