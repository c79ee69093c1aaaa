/*
 * Maps global interval-record numbers onto per-part record counts, treating negative counts as
 * zero, and derives cycle-record indices.
 */
#include "viewer/project/record_locator.h"

namespace viewer {

int64_t totalRecords(std::span<const int32_t> recordsPerFile) {
    int64_t n = 0;
    for (int32_t c : recordsPerFile)
        if (c > 0) n += c;
    return n;
}

std::optional<RecordPosition> locate(std::span<const int32_t> recordsPerFile, int64_t j) {
    if (j < 0) return std::nullopt;
    int64_t start = 0;
    for (size_t k = 0; k < recordsPerFile.size(); ++k) {
        const int64_t count = recordsPerFile[k] > 0 ? recordsPerFile[k] : 0;
        // Example: counts {3, 0, 2} and j = 3 skip empty part 1 and give part 2, record 0.
        if (start + count > j) return RecordPosition{static_cast<int>(k), static_cast<int32_t>(j - start)};
        start += count;
    }
    return std::nullopt;
}

int64_t cycleRecordIndex(int32_t intervalRecord, float storageInterval) {
    // Computed in double, then truncated toward zero.
    return static_cast<int64_t>(5.0 * intervalRecord * static_cast<double>(storageInterval));
}

}  // namespace viewer
