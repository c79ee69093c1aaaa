#pragma once
// Line voltages, symmetrical components and the voltage unbalance factor of one
// interval record.
#include "shared/records.h"
#include "viewer/prepare/unbalance_record.h"

namespace viewer {

// Works on the phases in the order given: phase 1 is the reference and the
// positive sequence is phase 2 at -120 degrees and phase 3 at +120 degrees.
// Writes Upos, Uneg, Uzero, unbalance, U12, U13 and U23 of out, nothing else.
void CalculateUnbalance(UnbalanceRecord& out, kd::IntervalRecord record);

// The analyzer reports phase 2 at +120 degrees and phase 3 at -120 degrees of
// phase 1, so every caller with a record as recorded goes through this one
// helper, which exchanges phases 2 and 3 before the computation.
void CalculateRecordedUnbalance(UnbalanceRecord& out, const kd::IntervalRecord& recorded);

}  // namespace viewer
