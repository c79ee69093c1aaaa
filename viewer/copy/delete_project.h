#pragma once
// Removing a project before a copy or a sub-project is written in its place.
#include <string>

namespace viewer {

// Removes "<base>_<i>.kdr", ".kdw", ".evn" and ".ev" for i = 0, 1, ... up to
// the first number whose file is missing (each kind on its own), then the
// header, and the temporary files a program ended while writing left behind
// (shared/leftover_part_files.h). Frequency, signalling-event and activity
// files stay.
void DeleteProject(const std::string& headerPath);

}  // namespace viewer
