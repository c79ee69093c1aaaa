#pragma once
// The copy of a project on the logger's drive to a folder on the PC.
#include <string>

#include "shared/project_header.h"

namespace viewer {

// Entered with the logger project's header as read; returns -1, after which
// the caller loads projectPath once more (the copy, once there is one).
int copyLoggerProject(const std::string& headerPath, const kd::ProjectHeader& header);

}  // namespace viewer
