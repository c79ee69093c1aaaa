/*
 * Forwards the start's three hooks to the trigger tables, the memory panel and the logger
 * projects, returning the two callees' results unchanged.
 */
#include "agent/recording/start_hooks.h"

#include "agent/conditions/trigger_tables.h"
#include "agent/logger/logger_projects.h"
#include "agent/storage/memory_panel.h"

namespace agent {

void PrepareInternalTrig() { buildTriggerTables(); }

int SetFreeMemory() { return refreshFreeMemory(); }

int WaitForStop(const std::string& headerPath, int flag) { return waitForStopAcknowledge(headerPath, flag); }

}  // namespace agent
