#include "viewer/app/later_hooks.h"

#include "viewer/graph/graph_callbacks.h"
#include "viewer/statistics/present_results.h"

namespace viewer {

// Filled by the text export (ExportFile).
void exportRecordList(const std::string&, int) {}

// The statistics table.
void presentResults(int analysisKind) { PresentsResults(analysisKind); }

// Filled by the text-box printing (PrintTextBox).
void printTextBox(int, int) {}

// The date-with-time option of the X axis.
void cbGraphOptions(int, int, void*, int) { graph::toggleDateWithTime(); }

// Filled by the language switch.
void cbSwitchLanguage(int, int, void*, int) {}

}  // namespace viewer
