#pragma once
// The folder where the project selection starts: a setting whose default is
// the user's home folder.
#include <string>

namespace viewer {

std::string projectsFolder();
// "" returns to the default.
void setProjectsFolder(const std::string& folder);

}  // namespace viewer
