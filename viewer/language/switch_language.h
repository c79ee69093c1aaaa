#pragma once
// The language command: choose, relabel the panels loaded at start-up and
// both menu bars, keep the choice in the settings file.
namespace viewer {

void SwitchLanguage();
// The main menu's "Language..." item.
void cbSwitchLanguage(int menuBar, int item, void* data, int panel);

}  // namespace viewer
