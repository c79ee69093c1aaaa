#include "agent/setup/setup_callbacks.h"

#include "agent/conditions/event_settings_callbacks.h"
#include "agent/ranges/ranges_panel.h"
#include "agent/storage/memory_panel.h"

namespace agent {

void registerSetupCallbacks() {
    registerEventSettingsCallbacks();
    registerStorageCallbacks();
    registerRangesCallbacks();
}

}  // namespace agent
