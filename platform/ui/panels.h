#pragma once
// Panels: loaded from the registered resources, shown, hidden, stacked as
// modal popups and discarded. Handles start at 1000 and are never reused.
#include <string>
#include <vector>

namespace ui {

// A new handle on every call; negative for an unknown file or resource id.
int LoadPanel(int parent, const std::string& file, int resourceId);
int DisplayPanel(int panel);
int HidePanel(int panel);     // hiding a popup removes it from the popup stack
int DiscardPanel(int panel);  // also its child panels and its menu bar
int InstallPopup(int panel);
int RemovePopup(int all = 0);  // the topmost (all != 0: every popup); UIE_NO_POPUP if none
int GetActivePanel();
int SetActivePanel(int panel);
int GetPanelMenuBar(int panel);  // 0 when it has none; negative for a bad handle

int SetPanelAttribute(int panel, int attribute, int value);
int SetPanelAttribute(int panel, int attribute, const std::string& value);
int GetPanelAttribute(int panel, int attribute, int& value);
int GetPanelAttribute(int panel, int attribute, std::string& value);

int loadedPanelCount();  // for leak checks

// The tab control: a canvas becomes a tab control whose sheets are panels.
int EasyTab_ConvertFromCanvas(int panel, int canvas);
// Loads one sheet per resource id; handles get the sheet panels.
int EasyTab_LoadPanels(int panel, int tab, int row, const std::string& file, const std::vector<int>& resourceIds,
                       std::vector<int>& handles);
int EasyTab_SetActiveSheet(int panel, int tab, int sheet);

// Forgets every panel and menu bar and the popup stack (tests).
void resetModel();

}  // namespace ui
