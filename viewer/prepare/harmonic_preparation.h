#pragma once
// The harmonics analysis's preparation: one HarmonicRecord of means per output
// step of the window (or of one r.m.s. event file), into the list and, for a
// window, into "<base>harm.tmp". Its dialog has no cancel button.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"

namespace viewer {

// How the preparation counts the steps of its records.
inline constexpr StepRules kHarmonicSteps{.repeatsSkippedWhateverStatus = false};

PrepareResult PrepareHarmonicBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
