#pragma once
// The analysis window bounded by the overview's two cursors: its first and
// last global interval records, and what those records say about it.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"

namespace viewer {

struct WindowRecords {
    int32_t first = 0, last = 0;  // inclusive, first <= last
};

// The cursors' X positions cut to integers and ordered.
WindowRecords windowFromCursors(double x1, double x2);

struct WindowReadout {
    bool firstFound = false, lastFound = false;
    kd::IntervalRecord firstRecord;  // becomes currentRecord
    kd::CycleHeader lastHeader;
    int32_t startCounter = 0, endCounter = 0;  // FLTR words
    int32_t seconds = 0;                       // startCounter - endCounter (FLTR counts down)
};

// Reads the window's first and last interval records. A number outside the
// project reads its nearest record. The last record steps back over a
// record still being written, down to the first record of its part; when its
// part holds no whole record the window's end reads as its start (0 s).
WindowReadout readWindow(const std::string& headerPath, const std::vector<int32_t>& recordsPerFile,
                         WindowRecords window);

}  // namespace viewer
