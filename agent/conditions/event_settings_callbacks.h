#pragma once
// Callbacks of the event generator's four sheets and of the older events and
// conditions panels, registered under their resource names.
namespace agent {

int cbCondInsert(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbCondDelete(int panel, int control, int event, void* data, int eventData1, int eventData2);
// Takes the four sheets into para; -1 when refused.
int cbEventGenOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbCalcDuration(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbExtended(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbConditions(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbCondOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbEventOK(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbEvInput(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbEvInternal(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbSwitch(int panel, int control, int event, void* data, int eventData1, int eventData2);

// Refills the snapshot sheet's sampling-frequency ring for the analyzer model
// and the large-buffer switch (hidden for the model 2 analyzer, which has no
// choice), selects the stored frequency where the new ring has it, and
// refreshes the transfer-time estimate. False when the ring does not have
// the stored frequency and shows its first one.
bool refillSamplingFrequencies(int sheet, int analyzerModel);

void registerEventSettingsCallbacks();

}  // namespace agent
