#pragma once
// Copying a run of fixed-size records out of numbered source parts into
// target parts renumbered from 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/copy/copy_outcome.h"
#include "viewer/prepare/progress.h"

namespace viewer {

struct RecordRun {
    std::string_view ext;  // ".kdr", ".kdw" or ".kdf"
    size_t recordSize = 0;
    int firstPart = 0;  // from record firstRecord of part firstPart
    int64_t firstRecord = 0;
    int lastPart = 0;  // up to record endRecord of part lastPart, which is not copied
    int64_t endRecord = 0;
    int64_t recordsPerTarget = 0;  // a new target part begins once one holds this many
    int64_t expected = 0;          // records the progress counts against
};

// Copies the records, one by one, into "<targetBase>_<o><ext>" (o from 0).
// A source part that is missing or ends early gives what whole records it has
// and the next part follows. A full target part is closed and the next one
// created at once. Each target part is written under a temporary name and
// renamed when closed, and listed in outcome. False when the user cancelled
// (the parts written so far stay) or a target part could not be written
// (outcome names it; that part is not left).
bool copyRecordRun(const std::string& sourceBase, const std::string& targetBase, const RecordRun& run,
                   Progress& progress, CopyOutcome& outcome);

}  // namespace viewer
