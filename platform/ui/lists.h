#pragma once
// Rings, list boxes and checklists. Indexes are 0-based; an insert index of -1
// appends. Labels are stored verbatim with their escapes (label_escapes.h); a
// label with a malformed escape is refused with UIE_BAD_FORMAT.
#include <string>

#include "platform/ui/model_types.h"

namespace ui {

int InsertListItem(int panel, int control, int index, const std::string& label, int value);
int InsertListItem(int panel, int control, int index, const std::string& label, double value);
int InsertListItem(int panel, int control, int index, const std::string& label, const std::string& value);
int ReplaceListItem(int panel, int control, int index, const std::string& label, int value);
int ReplaceListItem(int panel, int control, int index, const std::string& label, double value);
// Replaces the label, keeping the item's value.
int ReplaceListItemLabel(int panel, int control, int index, const std::string& label);
// count -1 deletes from index to the end.
int DeleteListItem(int panel, int control, int index, int count);
int ClearListCtrl(int panel, int control);

int GetNumListItems(int panel, int control, int& count);
int GetCtrlIndex(int panel, int control, int& index);  // -1 for an empty list
int SetCtrlIndex(int panel, int control, int index);
int GetLabelFromIndex(int panel, int control, int index, std::string& label);
int GetLabelLengthFromIndex(int panel, int control, int index, int& length);
int GetValueFromIndex(int panel, int control, int index, int& value);
int GetValueFromIndex(int panel, int control, int index, double& value);
int GetValueFromIndex(int panel, int control, int index, std::string& value);
// The line under the pointer at the control's latest right click (which
// also made it the current line), -1 when that click was on no line.
int GetRightClickedItem(int panel, int control, int& index);
int GetIndexFromValue(int panel, int control, int& index, int value);
int GetIndexFromValue(int panel, int control, int& index, double value);

// Checklists (and list boxes shown with check marks).
int IsListItemChecked(int panel, int control, int index, int& checked);
int CheckListItem(int panel, int control, int index, int checked);
int GetNumCheckedItems(int panel, int control, int& count);

}  // namespace ui
