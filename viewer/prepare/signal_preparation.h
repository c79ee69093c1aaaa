#pragma once
// The signalling analysis's preparation: the records of one signalling event
// file "<base>_<m>.evf", m given as input.rangeStart, one SignalRecord per
// cycle into the list. No working file, no progress dialog. The launcher
// reaches it through PrepareSignalBuffer.
#include "viewer/prepare/prepare_types.h"

namespace viewer {

// A file that cannot be opened or read gives an empty list.
PrepareResult prepareSignalling(const PrepareInput& input);

}  // namespace viewer
