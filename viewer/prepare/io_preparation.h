#pragma once
// The inputs analysis's preparation: from the frequency part files of the
// window, one IORecord per output step (the inputs of the cycle that completed
// it), into the list and "<base>io.tmp". The launcher reaches it through
// PrepareIOBuffer.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"

namespace viewer {

// How the preparation counts the steps of its frequency records.
inline constexpr StepRules kInputSteps{.repeatsSkippedWhateverStatus = true};

// Always the window: input.eventNo is not used.
PrepareResult PrepareIOBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
