#pragma once
// The signalling analysis's preparation: the records of one signalling event
// file "<base>_<m>.evf", m given as input.rangeStart, one SignalRecord per
// cycle into the list. No working file, no progress dialog.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

// A file that cannot be opened or read gives an empty list.
PrepareResult PrepareSignalBuffer(const PrepareInput& input, Progress&);

}  // namespace viewer
