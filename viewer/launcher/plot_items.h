#pragma once
// The plot items of an analysis: released and allocated anew per start.
#include "viewer/state/viewer_state.h"

namespace viewer {

// count items, each unselected and unplotted with styles 0 and its default
// colour; pointFrequency 1.
void allocatePlotItems(PlotItemState& items, int count);

}  // namespace viewer
