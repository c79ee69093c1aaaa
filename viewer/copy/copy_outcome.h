#pragma once
// How a copy of files ended and what it wrote, so that a copy that failed can
// take back what it wrote instead of leaving a project that looks whole.
#include <optional>
#include <string>
#include <vector>

#include "writer/write_failure.h"

namespace viewer {

struct CopyOutcome {
    bool cancelled = false;
    std::optional<writer::WriteFailure> failure;  // the file the copy stopped at, and why
    std::vector<std::string> written;             // target files written whole, in order

    bool goesOn() const { return !cancelled && !failure; }
};

// Removes every file the copy wrote.
void removeWritten(const CopyOutcome& outcome);

}  // namespace viewer
