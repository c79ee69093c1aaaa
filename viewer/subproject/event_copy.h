#pragma once
// The event files of a sub-project: those whose events fall between the
// window's FLTR counters (FLTR counts down, so start >= end).
#include <cstdint>
#include <string>

#include "viewer/copy/copy_outcome.h"
#include "viewer/prepare/progress.h"

namespace viewer {

struct CounterRange {
    int32_t start = 0;  // FLTR at the window's first record
    int32_t end = 0;    // FLTR at its last record
};

inline constexpr double kEventFilePauseSeconds = 0.1;  // after each copied signalling or waveform file
inline constexpr double kRmsEventPauseSeconds = 0.5;   // after each r.m.s. event file examined

// Signalling (".evf", FLTR of the first record) or waveform event files
// (".evn", FLTR of the head): for m = 0, 1, ... while "<sourceBase>_<m><ext>"
// exists, a file whose FLTR lies strictly inside the range is copied whole to
// the next target number from 0. Empty or too short files are passed over.
// Returns the number of files copied; a file that cannot be written stops the
// copy, with the failure in outcome. Each file copied is listed there.
int copyEventFiles(const std::string& sourceBase, const std::string& targetBase, const std::string& ext,
                   CounterRange range, CopyOutcome& outcome);

// R.m.s. event files (".ev"): for j = 0, 1, ... while the source file exists,
// its whole records with end <= FLTR <= start (inclusive) go into the next
// target file, numbered from 0, so the sub-project's events are numbered
// without holes; a file without such records gives no target file. The
// progress shows j against listedFiles. False when the user cancelled or a
// target file could not be written (outcome tells which).
bool copyRmsEvents(const std::string& sourceBase, const std::string& targetBase, CounterRange range, int listedFiles,
                   Progress& progress, CopyOutcome& outcome);

}  // namespace viewer
