#pragma once
// Global interval-record numbers: 0 is the first record of part 0 and the
// numbers run on through the parts in part order.
#include <cstdint>
#include <optional>
#include <span>

namespace viewer {

struct RecordPosition {
    int part = 0;        // k of "<base>_<k>.kdr"
    int32_t record = 0;  // record within that file
    bool operator==(const RecordPosition&) const = default;
};

// N, the number of interval records of the project.
int64_t totalRecords(std::span<const int32_t> recordsPerFile);

// The part and record of global number j; parts without records are passed
// over. None for j < 0 or j >= N.
std::optional<RecordPosition> locate(std::span<const int32_t> recordsPerFile, int64_t j);

// The half-wave or frequency record (".kdw", ".kdf" of the same part) that
// belongs to interval record r: 5 x r x storageInterval, cut to an integer.
int64_t cycleRecordIndex(int32_t intervalRecord, float storageInterval);

}  // namespace viewer
