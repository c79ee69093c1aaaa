/*
 * Function-local statics give each panel-handle block one instance, created on first call.
 */
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"

namespace agent {

AgentPanels& agentPanels() {
    static AgentPanels panels;
    return panels;
}

AppPanels& appPanels() {
    static AppPanels panels;
    return panels;
}

}  // namespace agent
