#pragma once
// The resource tables of "kdagent.uir", one function per panel group.
#include "platform/ui/resources.h"

namespace agent {

// Registers the resource tables of "kdagent.uir" (replacing earlier ones).
void registerAgentResources();

// Loads the panels a recording uses into agentPanels(); 0, or the negative
// status of the first panel that could not be loaded (none is kept then).
int loadRecordingPanels();

// Discards them and clears the handles.
void discardRecordingPanels();

ui::PanelResource monitorPanelResource();
ui::MenuBarResource monitorMenuBarResource();
ui::PanelResource samplingEventsPanelResource();
ui::PanelResource rmsEventsPanelResource();
ui::PanelResource memoryPanelResource();

// All of them as one resource file.
ui::ResourceFile kdagentResourceFile();

}  // namespace agent
