#pragma once
// The file-by-file copy of a project's data files, kind by kind.
#include <array>
#include <string>
#include <vector>

#include "viewer/copy/copy_outcome.h"
#include "viewer/copy/copy_plan.h"
#include "viewer/prepare/progress.h"

namespace viewer {

inline constexpr double kCopyPauseSeconds = 1.5;  // after each copied file

// Copies "<sourceBase>_<i><ext>" to "<targetBase>_<i><ext>" for the kinds of
// plan whose checklist item is checked (and those without an item). A missing
// source file is passed over; into an existing project (newProject false) only
// the files the target lacks are copied. Each kind runs under its own
// progress dialog, which shows the kind's bytes copied and is asked after
// every chunk and through every pause; false when the user cancelled (the file
// under way is not written, the dialog is left open for the caller's message)
// or a file could not be written (outcome names it; the dialog is closed).
// Each file copied whole is listed in outcome.
bool copyProjectFiles(const std::string& sourceBase, const std::string& targetBase, const std::vector<CopyKind>& plan,
                      const std::array<bool, 5>& checked, bool newProject, Progress& progress, CopyOutcome& outcome);

}  // namespace viewer
