#pragma once
// Menu bars: loaded by resource id (with their panel or alone), items by id.
#include <string>

namespace ui {

int LoadMenuBar(int panel, const std::string& file, int resourceId);  // handle, negative on failure
int DiscardMenuBar(int menuBar);
// ATTR_MENU_DIMMED (ATTR_DIMMED is accepted too) and ATTR_CHECKED.
int SetMenuBarAttribute(int menuBar, int item, int attribute, int value);
int SetMenuBarAttribute(int menuBar, int item, int attribute, const std::string& value);  // ATTR_ITEM_NAME
int GetMenuBarAttribute(int menuBar, int item, int attribute, int& value);
int GetMenuBarAttribute(int menuBar, int item, int attribute, std::string& value);
// Shows menu of menuBar at (top, left) over panel; returns the item chosen
// (0 for none) after that item's callback has run.
int RunPopupMenu(int menuBar, int menu, int panel, int top, int left);

}  // namespace ui
