#pragma once
// The unbalance analysis's preparation: one UnbalanceRecord per output step of
// the window (or of one r.m.s. event file), into the list and, for a window,
// into "<base>unb.tmp".
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"

namespace viewer {

// How the preparation counts the steps of its records.
inline constexpr StepRules kUnbalanceSteps{.repeatsSkippedWhateverStatus = true};

PrepareResult PrepareUnbalanceBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
