#pragma once
// What the demo prints of a recorded project and of its evaluation.
#include <string>

#include "viewer/road/headless_evaluation.h"

namespace demo {

// The header's state, the records of each part set and the event files.
void printProject(const std::string& base, double seconds);
void printEvaluation(const viewer::ProjectEvaluation& e);

}  // namespace demo
