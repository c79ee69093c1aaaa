#pragma once
// The window the two cursors of the analysis panel's overview bound.
#include "viewer/launcher/window_readout.h"

namespace viewer {

WindowRecords overviewWindow(int analysisPanel);

}  // namespace viewer
