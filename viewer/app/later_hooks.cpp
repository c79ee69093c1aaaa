/*
 * Thin forwarders under the names that the start-up's menus and resource tables use, each passing
 * its arguments on to the export, printing, statistics, graph or language code, or ignoring the
 * callback's arguments.
 */
#include "viewer/app/later_hooks.h"

#include "viewer/export/ascii_export.h"
#include "viewer/export/print_text_box.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/language/switch_language.h"
#include "viewer/statistics/present_results.h"

namespace viewer {

void exportRecordList(const std::string& path, int all) { ExportFile(path, all); }

// The statistics table.
void presentResults(int analysisKind) { PresentsResults(analysisKind); }

void printTextBox(int panel, int control) { PrintTextBox(panel, control); }

// The date-with-time option of the X axis.
void cbGraphOptions(int, int, void*, int) { graph::toggleDateWithTime(); }

void cbSwitchLanguage(int, int, void*, int) { SwitchLanguage(); }

}  // namespace viewer
