#pragma once
// Registers the callbacks of the event settings, the storage planning and the
// ranges panel under the names the resource tables give, and the Cancel of
// each of those panels, which shows the stored settings again.
namespace agent {

int cbEventCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbRangeCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbManageCancel(int panel, int control, int event, void* data, int eventData1, int eventData2);

void registerSetupCallbacks();

}  // namespace agent
