#pragma once
// Reading the activity record that the logger rewrites in place while it
// records: the path is opened afresh, read-only, and read from its start
// without any buffer, so each read sees the bytes now on disk.
#include <functional>
#include <string>

#include "shared/records.h"

namespace viewer {

enum class ActivityRead {
    Record,     // a whole record that two reads in a row agreed on
    NoRecord,   // less than a record, or a record still changing: keep what is shown
    Unreadable  // the file cannot be opened
};

// Reads the record, each read repeated until two in a row agree (a few
// times at most), so a record the writer is rewriting is never taken; out is
// changed only for ActivityRead::Record.
ActivityRead readActivityRecord(const std::string& path, kd::IntervalRecord& out);

// Called before every read with its number from 0 (tests interleave a writer
// here); an empty function removes it.
void setActivityReadHook(std::function<void(int)> hook);

}  // namespace viewer
