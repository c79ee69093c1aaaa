#pragma once
// Commands that the start-up's menus call into views built later.
#include <string>

namespace viewer {

// The text export of the record list (all columns or the checked plot items).
void exportRecordList(const std::string& path, int all);
// The statistics table of the current analysis.
void presentResults(int analysisKind);
// Prints the lines of a text box.
void printTextBox(int panel, int control);

// Callbacks bound by the resource tables whose work belongs to later views.
void cbGraphOptions(int menuBar, int item, void* data, int panel);
void cbSwitchLanguage(int menuBar, int item, void* data, int panel);

}  // namespace viewer
