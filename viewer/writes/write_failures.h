#pragma once
// Files the viewer could not write: each one is told to the user with its
// path and the system's reason, and kept, so that a run without anyone at the
// screen (the demo) can end on it.
#include <vector>

#include "writer/write_failure.h"

namespace viewer {

// Shows "PATH could not be written: REASON" and keeps the failure.
void reportWriteFailure(const writer::WriteFailure& failure);
// The same for the file layer's last failure on this thread.
void reportWriteFailure(const std::string& path);

// Every failure reported since the start of the process, oldest first.
std::vector<writer::WriteFailure> writeFailures();

}  // namespace viewer
