#pragma once
// The resource tables of the event settings, the storage planning, the
// ranges panel and the measuring and saving panels.
#include "platform/ui/resources.h"

namespace agent {

// Controls added to the sheets and the storage panel that carry the lists
// and the refresh command the recording itself reads.
void addSamplingSheetControls(ui::PanelResource& p);
void addRmsSheetControls(ui::PanelResource& p);
void addMemoryPanelControls(ui::PanelResource& p);

ui::PanelResource signallingPanelResource();
ui::PanelResource dipSettingsPanelResource();
ui::PanelResource eventGeneratorPanelResource();
ui::PanelResource conditionsPanelResource();
ui::PanelResource eventsPanelResource();
ui::PanelResource rangesPanelResource();
ui::PanelResource measuringPanelResource();
ui::PanelResource savingPanelResource();

}  // namespace agent
