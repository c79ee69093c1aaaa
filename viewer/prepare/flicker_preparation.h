#pragma once
// The flicker analysis's preparation: one FlickerRecord per output step of the
// window (or of one r.m.s. event file), into the list and, for a window, into
// "<base>flk.tmp". The launcher reaches it through PrepareFlickerBuffer.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"

namespace viewer {

// How the preparation counts the steps of its records.
inline constexpr StepRules kFlickerSteps{.repeatsSkippedWhateverStatus = true};

PrepareResult PrepareFlickerBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
