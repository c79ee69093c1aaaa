/*
 * Writes both remaining flicker intervals, turned into text by kd::Time2Asc, into the two
 * countdown controls of the main window.
 */
#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "platform/ui/controls.h"
#include "shared/time_text.h"

namespace agent {

void display_time(long shortSeconds, long longSeconds) {
    const int panel = agentPanels().panelHandle;
    ui::SetCtrlVal(panel, monitor::kShortTermRemaining, kd::Time2Asc(shortSeconds));
    ui::SetCtrlVal(panel, monitor::kLongTermRemaining, kd::Time2Asc(longSeconds));
}

}  // namespace agent
