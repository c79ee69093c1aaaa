#pragma once
// The one record the online view shows, made from the activity record.
#include "shared/records.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/unbalance_record.h"

namespace viewer {

HarmonicRecord onlineHarmonicRecord(const kd::IntervalRecord& activity);
// Angles in degrees; the symmetrical components through the one helper that
// every view uses, so this view and the unbalance analysis agree.
UnbalanceRecord onlineUnbalanceRecord(const kd::IntervalRecord& activity);

}  // namespace viewer
