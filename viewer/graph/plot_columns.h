#pragma once
// The values of one plot item read out of the records of recordList, and the
// date and time of a record for the axis and cursor texts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/list/list.h"

namespace viewer::graph {

// Word of the first value column: periodic records (dataKind 1) start with
// their date and time words, waveform records (dataKind -1) with the sample index.
int columnOffset(int dataKind);

// Item `item`'s value of every record, widened to double; empty when the
// records have no such word.
std::vector<double> itemColumn(const lst::ListType& list, int item, int dataKind);

// X of every waveform sample: the sample index moved by the 200 ms before
// the trigger (0.2 x samplingFrequency), cut to an integer.
std::vector<int> waveformPositions(const lst::ListType& list, float samplingFrequency);

struct RecordTime {
    int32_t date = 0, time = 0;
};
// Date and time words of the record at 1-based position; none outside the list.
std::optional<RecordTime> recordTime(const lst::ListType& list, long position);

// Seconds of a record's date and time since a fixed day, so that differences
// hold across midnight.
double recordSeconds(const RecordTime& t);

}  // namespace viewer::graph
