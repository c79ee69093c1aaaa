#pragma once
// The resource tables of the frame's panels of "kdagent.uir".
#include "platform/ui/resources.h"

namespace agent {

// The resource file with every panel and the menu bar of the agent.
void registerAppResources();

ui::PanelResource startPanelResource();
ui::PanelResource interfacePanelResource();
ui::PanelResource scriptPanelResource();

}  // namespace agent
