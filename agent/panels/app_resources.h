#pragma once
// The resource tables of the frame's panels of "kdagent.uir".
#include "platform/ui/resources.h"

namespace agent {

ui::PanelResource startPanelResource();
ui::PanelResource interfacePanelResource();
ui::PanelResource scriptPanelResource();

}  // namespace agent
