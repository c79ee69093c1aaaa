#pragma once
// What a preparation is given and what it gives back.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list/list.h"

namespace viewer {

struct PrepareInput {
    std::string projectPath;               // the project's header
    std::vector<int32_t> recordsPerFile;   // whole records per ".kdr" part
    float storageInterval = 0;             // s, above 0 (the project state's)
    int32_t flickerInterval = 0;           // s
    float analysisResolution = 0;          // s, the output step (>= storageInterval)
    int32_t rangeStart = 0, rangeEnd = 0;  // global interval records, both inclusive
    int32_t eventNo = -1;                  // -1: the window; else the r.m.s. event file to prepare
};

enum class PrepareStatus {
    Complete,   // every record of the window was read
    Cancelled,  // the user cancelled; the list keeps what was done, no working file is left
    NoMemory,   // the list could not be allocated; it stays empty
};

struct PrepareResult {
    PrepareStatus status = PrepareStatus::Complete;
    lst::ListType recordList;         // the new recordList
    bool workingFileWritten = false;  // the window's working file is complete on disk
};

}  // namespace viewer
