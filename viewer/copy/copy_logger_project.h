#pragma once
// The copy of a project on the logger's drive to a folder on the PC.
#include <string>

#include "shared/project_header.h"

namespace viewer {

// Entered with the logger project's header as read. Asks for the target
// folder, handles a project of the same name there, writes the copy's
// header (marked as a copy) and copies the chosen data files. Always -1;
// projectPath names the copy once its header is written.
int CopyLoggerProject(const std::string& headerPath, const kd::ProjectHeader& header);

}  // namespace viewer
