#pragma once
// Calls of the start into the event settings, the storage planning and the
// logger's project list.
#include <string>

namespace agent {

// Builds the trigger tables from the condition lists.
void PrepareInternalTrig();
// Refreshes the storage panel's limits and the drive's sizes; returns 0.
int SetFreeMemory();
// Waits for and deletes the logger's "<base>.stp"; the flag is not used; returns 0.
int WaitForStop(const std::string& headerPath, int flag);

}  // namespace agent
