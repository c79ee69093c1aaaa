#pragma once
// The language command: choose, relabel the panels loaded at start-up and
// both menu bars, keep the choice in the settings file.
namespace viewer {

void SwitchLanguage();

}  // namespace viewer
