#pragma once
// Panel states in our own file format: every control's value, current index,
// list items (label, value, check mark) and text-box lines, under a state
// index; a file holds any number of indexes. Recall applies a state only when
// the whole file reads correctly; controls missing from the panel or of
// another kind are skipped.
#include <string>

namespace ui {

int SavePanelState(int panel, const std::string& path, int stateIndex);
int RecallPanelState(int panel, const std::string& path, int stateIndex);
// Every control back to the value and items its resource gives.
int DefaultPanel(int panel);

}  // namespace ui
