#include "viewer/app/later_hooks.h"

#include "viewer/statistics/present_results.h"

namespace viewer {

// Filled by the text export (ExportFile).
void exportRecordList(const std::string&, int) {}

// The statistics table.
void presentResults(int analysisKind) { PresentsResults(analysisKind); }

// Filled by the text-box printing (PrintTextBox).
void printTextBox(int, int) {}

// Filled by the plot presentation: the date-with-time option of the X axis.
void cbGraphOptions(int, int, void*, int) {}

// Filled by the language switch.
void cbSwitchLanguage(int, int, void*, int) {}

}  // namespace viewer
