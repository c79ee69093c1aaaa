#pragma once
// The data and event files of a sub-project: the window [a, b) of the open
// project's interval records, its half-wave and frequency records, and the
// events that fall into it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/prepare/progress.h"
#include "viewer/subproject/event_copy.h"

namespace viewer {

// The items of the contents checklist.
enum SubProjectContents {
    ContentsRms = 0,
    ContentsHalfWaves = 1,
    ContentsRmsEvents = 2,
    ContentsWaveforms = 3,
    ContentsSignalling = 4
};

struct SubProjectSource {
    std::string sourceBase, targetBase;
    std::vector<int32_t> recordsPerFile;  // whole ".kdr" records of each source part
    float storageInterval = 0;
    int32_t fileSetLength = 0;
    int64_t first = 0, end = 0;  // global interval-record numbers; end is not copied
    CounterRange counters;
    std::array<bool, 5> contents{};
    int listedRmsEvents = 0;  // r.m.s. event files listed for the project
};

struct SubProjectWritten {
    bool completed = false;     // false: cancelled (what was written stays) or failed
    int lastIntervalPart = -1;  // the last ".kdr" target part created, -1 for none
    CopyOutcome files;          // the files written, and the one that failed
};

// Refusals before anything is written: empty when the window can be extracted.
std::string subProjectProblem(const SubProjectSource& source);

// Writes the files in the order r.m.s. values, half-waves, frequencies,
// signalling events, waveform events, r.m.s. events. progress is opened for
// each copy of records and for the r.m.s. events; after the r.m.s. events it
// is left open for the caller. A file that cannot be written stops the
// writing; the files written so far are listed for the caller to take back.
SubProjectWritten writeSubProjectFiles(const SubProjectSource& source, Progress& progress);

}  // namespace viewer
