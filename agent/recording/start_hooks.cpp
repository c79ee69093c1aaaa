#include "agent/recording/start_hooks.h"

#include "agent/conditions/trigger_tables.h"
#include "agent/storage/memory_panel.h"

namespace agent {

void PrepareInternalTrig() { buildTriggerTables(); }

int SetFreeMemory() { return refreshFreeMemory(); }

// Filled by the logger project list, which polls for the ".stp" file.
int WaitForStop(const std::string&, int) { return 0; }

}  // namespace agent
