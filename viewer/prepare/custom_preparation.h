#pragma once
// The custom analysis's preparation: every measured value of the window's
// interval records (or of one r.m.s. event file), aggregated in blocks of the
// resolution into CustomRecords, into the list and, for a window, into
// "<base>cust.tmp". The launcher does not offer this analysis.
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

PrepareResult PrepareCustomBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
