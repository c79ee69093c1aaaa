#pragma once
// The resource tables of "kdagent.uir", one function per panel group.
#include "platform/ui/resources.h"

namespace agent {

ui::PanelResource monitorPanelResource();
ui::MenuBarResource monitorMenuBarResource();
ui::PanelResource samplingEventsPanelResource();
ui::PanelResource rmsEventsPanelResource();
ui::PanelResource memoryPanelResource();

// All of them as one resource file.
ui::ResourceFile kdagentResourceFile();

}  // namespace agent
