#pragma once
// The dips and swells of the project's event files shown on the DipsPanel
// (loaded by the launcher into dipsPanel) and in the main panel's event list.
#include <string>

#include "viewer/dips/dip_evaluation.h"

namespace viewer {

// Shows the DipsPanel as popup, evaluates the files (report file and the
// messages of a kind without events included) and fills the lists, the
// scatter plots, the reference voltage and the threshold.
DipsEvaluation presentDips(const std::string& projectPath);

}  // namespace viewer
