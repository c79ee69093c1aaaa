#pragma once
// Exchanges two phases of an interval record.
#include "shared/records.h"

namespace viewer {

// Swaps phase a with phase b (0-based, 0 to 2) in the voltage and current
// r.m.s. values and the voltage and current angles. 0, or -1 (record
// unchanged) for a phase outside 0 to 2.
int ChangePhase(int a, int b, kd::IntervalRecord& record);

}  // namespace viewer
