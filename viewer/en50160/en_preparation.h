#pragma once
// The EN 50160 preparation: one ENRecord per ten minutes of the window, from the
// interval records (first pass) and the frequency records (second pass), into
// the list and "<base>en.tmp". The list ends with the last record that received
// its sixty frequencies, so it holds the same records as the working file.
#include <cstddef>

#include "platform/list/list.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

enum class ENPrepareStatus {
    Complete,         // the list and the working file hold the records
    NoFrequencyFile,  // "<base>_0.kdf" is missing; nothing was changed
    NoBlocks,         // the window holds no complete ten-minute block
    NoFrequencies,    // blocks were built, but no complete minute group of frequencies
    Cancelled,        // the list keeps what was done; no working file is left
    NoMemory,         // the list could not be created
};

struct ENPrepareResult {
    ENPrepareStatus status = ENPrepareStatus::Complete;
    lst::ListType recordList;  // ENRecord items
    bool workingFileWritten = false;
    size_t blocks = 0;  // ten-minute blocks closed by the first pass
    size_t filled = 0;  // of them, records that received their frequencies
    // 0 when prepared, -1 when refused or cancelled (the launcher's result).
    int result() const { return status == ENPrepareStatus::Complete ? 0 : -1; }
};

inline constexpr const char* kENMeasuredTitle = "Loading and formating the measured data";
inline constexpr const char* kENFrequencyTitle = "Loading and formating the frequency values";

// input.analysisResolution is not used: blocks are 600 s. Shows the messages of
// a refusal or a cancel itself.
ENPrepareResult PrepareENBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
