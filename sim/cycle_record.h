#pragma once
// A cycle's record as the agent keeps it, from the cycle's header words and
// measured values; for those that make records without asking the analyzer
// (the project generator, the logger simulator).
#include "shared/records.h"
#include "sim/queries.h"
#include "sim/supply.h"

namespace sim {

// The words in the order of the agent's output list (DATE to SCTC, then
// UTRMS1 to FLRM3), as the analyzer answers it; w.values is not read.
void fillRecord(const CycleWords& w, const CycleValues& v, kd::InstrumentCycleRecord& r);

}  // namespace sim
