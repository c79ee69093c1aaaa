#pragma once
// The messages every evaluation shows when the user stops it or the record
// list runs out of memory.
#include "platform/ui/popup.h"

namespace viewer {

inline void reportStopped() { ui::MessagePopup("Cancel formating", "The process is stopped"); }
inline void reportNoMemory() { ui::MessagePopup("Error", "Not enough memory to allocate measured value"); }

}  // namespace viewer
