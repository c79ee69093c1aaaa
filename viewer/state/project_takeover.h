#pragma once
// What opening a project takes over from its header into the viewer state,
// and the trigger-condition lines of the description.
#include <string>
#include <vector>

#include "shared/project_header.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

// The logger's folder prefix ("/home/operator/") dropped from the base name
// of a project on the logger's drive; other names stay as they are.
void dropLoggerPrefix(kd::MeasurementParameters& parameters);

// Copies the header's parameters, texts and trigger tables into the project
// state and gives recordsPerFile lastPartIndex + 1 zeroed entries.
// viewedInPlace is left to the caller.
void takeOverProject(const kd::ProjectHeader& header, ProjectState& project);

// The lines that follow the description: the conditions of sampling-value
// and of r.m.s.-value recording, by language (none for other languages).
std::vector<std::string> conditionLines(const ProjectState& project, int language);

}  // namespace viewer
