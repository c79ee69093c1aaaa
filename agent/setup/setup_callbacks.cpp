/*
 * Registers the setup panels' callbacks by name. The three Cancel buttons share one handler that,
 * on commit, shows the stored parameters again in every setup panel and then hides the cancelled
 * panel.
 */
#include "agent/setup/setup_callbacks.h"

#include "agent/conditions/event_settings_callbacks.h"
#include "agent/ranges/ranges_panel.h"
#include "agent/setup/saved_parameters.h"
#include "agent/storage/memory_panel.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"

namespace agent {
namespace {

// The panel's fields show `para` again and the panel goes.
int cancelSetupPanel(int panel, int event) {
    if (event != ui::EVENT_COMMIT) return 0;
    // Every setup panel is restored, not only this one, so a Cancel also discards unsaved edits
    // left in the other panels.
    SetSavedParameters();
    ui::HidePanel(panel);
    return 0;
}

}  // namespace

int cbEventCancel(int panel, int, int event, void*, int, int) { return cancelSetupPanel(panel, event); }
int cbRangeCancel(int panel, int, int event, void*, int, int) { return cancelSetupPanel(panel, event); }
int cbManageCancel(int panel, int, int event, void*, int, int) { return cancelSetupPanel(panel, event); }

void registerSetupCallbacks() {
    registerEventSettingsCallbacks();
    registerStorageCallbacks();
    registerRangesCallbacks();
    ui::registerCallback("cbEventCancel", cbEventCancel);
    ui::registerCallback("cbRangeCancel", cbRangeCancel);
    ui::registerCallback("cbManageCancel", cbManageCancel);
}

}  // namespace agent
