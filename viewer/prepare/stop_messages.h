#pragma once
// The messages every evaluation shows when the user stops it, the record
// list runs out of memory or the records' counters are damaged.
#include "platform/ui/popup.h"

namespace viewer {

inline void reportStopped() { ui::MessagePopup("Cancel formating", "The process is stopped"); }
inline void reportNoMemory() { ui::MessagePopup("Error", "Not enough memory to allocate measured value"); }

// A record whose cycle counter claims more cycles than its clock moved.
inline constexpr const char* kDamagedCountersTitle = "Damaged data";
inline constexpr const char* kDamagedCountersText =
    "A record of the window counts more cycles than the time since the record before it holds.\n"
    "Its part files are damaged; the analysis is stopped and nothing of it is kept.";
inline void reportDamagedCounters() { ui::MessagePopup(kDamagedCountersTitle, kDamagedCountersText); }

}  // namespace viewer
