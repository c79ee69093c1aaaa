#pragma once
// The window the two cursors of the analysis panel's overview bound.
#include "viewer/launcher/window_readout.h"

namespace viewer {

WindowRecords overviewWindow(int analysisPanel);

// Cursor 1 at the overview's lower left, cursor 2 one record before its
// right end at the top; then the window follows them (the overview's commit).
void coverWholeOverview(int analysisPanel);

}  // namespace viewer
