#pragma once
// Text boxes: a list of lines. Line indexes are 0-based; -1 inserts at the end.
#include <string>

namespace ui {

// Replaces the contents by text (split at line feeds; "" leaves no line).
int ResetTextBox(int panel, int control, const std::string& text);
int InsertTextBoxLine(int panel, int control, int index, const std::string& text);
int ReplaceTextBoxLine(int panel, int control, int index, const std::string& text);
int DeleteTextBoxLine(int panel, int control, int index);
int GetNumTextBoxLines(int panel, int control, int& count);
int GetTextBoxLineLength(int panel, int control, int index, int& length);
int GetTextBoxLine(int panel, int control, int index, std::string& text);

}  // namespace ui
