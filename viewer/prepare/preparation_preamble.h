#pragma once
// What a preparation opens before it reads, where every kind opens the same:
// its result with a new list for its records, the project's base name, its
// progress dialog and, for a window, its working file. What to read (the
// plan) and how much list to reserve stay each kind's own: the custom
// analysis counts a fixed number of records per part, the others the record
// locator's counts.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "viewer/prepare/preparation_skeleton.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/working_file.h"

namespace viewer::detail {

struct PreparationPreamble {
    // Creates the list and opens the dialog; a list that cannot be created
    // is told to the user and marks the result (listMade() is then false).
    PreparationPreamble(const PrepareInput& in, const PreparationSpec& spec, size_t recordSize, Progress& progress)
        : base(fileio::headerBaseName(in.projectPath)), dialog(progress, spec) {
        result.recordList = lst::ListCreate(recordSize);
        if (!result.recordList) markNoMemory(result);
    }

    bool listMade() const { return static_cast<bool>(result.recordList); }

    // The working file of a window (the records of an r.m.s. event are not
    // kept); opened last, once the list is sure.
    void openWorkingFile(const PrepareInput& in, const PreparationSpec& spec) {
        if (in.eventNo < 0) working.emplace(base + spec.workingFileSuffix);
    }
    WorkingFileWriter* workingFile() { return working ? &*working : nullptr; }

    PrepareResult result;
    const std::string base;
    ProgressSession dialog;
    std::optional<WorkingFileWriter> working;
};

}  // namespace viewer::detail
