#include "agent/recording/start_hooks.h"

namespace agent {

// Filled by the event settings, which read the two condition lists.
void PrepareInternalTrig() {}

// Filled by the storage planning.
int SetFreeMemory() { return 0; }

// Filled by the logger project list, which polls for the ".stp" file.
int WaitForStop(const std::string&, int) { return 0; }

}  // namespace agent
