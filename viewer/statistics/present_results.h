#pragma once
// The statistics table of the current analysis: one row per value column of
// recordList in StatisticsPanel list 2 and one line per column in its report
// file "<base>_14_2.tmp", the labels taken from the main panel's plot items.
#include "viewer/prepare/progress.h"

namespace viewer {

// Does nothing for the EN 50160 evaluation, waveform events and dips. A cancel
// keeps the rows and lines done so far and brings the analysis panel back.
void PresentsResults(int kind, Progress& progress);
// The same under the platform's progress dialog.
void PresentsResults(int kind);

}  // namespace viewer
