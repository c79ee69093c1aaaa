#pragma once
// What the demo prints of a recorded project and of its evaluation.
#include <string>
#include <vector>

#include "viewer/road/headless_evaluation.h"

namespace demo {

// The header's state, the records of each part set and the event files.
void printProject(const std::string& base, double seconds);
void printEvaluation(const viewer::ProjectEvaluation& e);
// The last line: where the programs were built and how to look at the
// projects in the viewer's window.
void printViewerWay(const std::string& programFolder, const std::vector<std::string>& headers);

}  // namespace demo
