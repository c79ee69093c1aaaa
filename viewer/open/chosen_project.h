#pragma once
// What an open writes before its load: the load and the overview's callback
// read the new path from there (the main panel's project path, projectPath),
// with the path chosen and its drive and folder. A refused load puts it all
// back, so the project shown before stays the open one.
#include <string>

namespace viewer {

struct ChosenProject {
    std::string shownPath, projectPath, selectedPath, driveName, directoryPath;
};

// The open project's as they are now.
ChosenProject chosenProject();
void restoreChosenProject(const ChosenProject& c);

}  // namespace viewer
