/*
 * Turns the overview's cursor positions into an ordered pair of global record numbers and reads
 * the records at both ends from the project's numbered interval files. nearest clamps a global
 * number into the project and locate maps it to a part file and a record within it. PartFile reads
 * one whole record by index. From the first and last records' FLTR counters readWindow derives the
 * window's length in seconds.
 */
#include "viewer/launcher/window_readout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {

// Truncates toward zero, then clamps into the int32 range. Examples: 12.9 gives 12, -0.5 gives 0,
// 1e12 gives 2147483647, and NaN or infinity give 0.
int32_t cursorRecord(double x) {
    if (!std::isfinite(x)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(x), -2147483648.0, 2147483647.0));
}

// Owns one open handle and releases it on destruction; copying is deleted so no two objects
// release the same handle.
class PartFile {
public:
    explicit PartFile(const std::string& path) : handle_(fileio::OpenPlainFile(path)) {}
    ~PartFile() {
        if (handle_ >= 0) fileio::ReleaseFile(handle_);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The whole record at index r, none when fewer bytes are there.
    std::optional<kd::IntervalRecord> read(int64_t r) {
        if (handle_ < 0) return std::nullopt;
        uint8_t bytes[kd::kIntervalRecordSize];
        // The offset is computed in 64 bits, so large record indexes do not overflow.
        const long long at = r * static_cast<long long>(kd::kIntervalRecordSize);
        // The seek must land exactly on the record's start. A short read or a record that fails to
        // decode yields none.
        if (fileio::SetFilePtr(handle_, at, fileio::VAL_FROM_START) != at) return std::nullopt;
        if (fileio::ReadFile(handle_, bytes, sizeof bytes) != static_cast<long>(sizeof bytes)) return std::nullopt;
        kd::IntervalRecord record;
        if (!kd::decode({bytes, sizeof bytes}, record)) return std::nullopt;
        return record;
    }

private:
    int handle_;
};

// Example: with 500 records, -3 reads record 0 and 900 reads record 499. A project with no records
// yields none.
std::optional<RecordPosition> nearest(const std::vector<int32_t>& recordsPerFile, int64_t j) {
    const int64_t n = totalRecords(recordsPerFile);
    if (n <= 0) return std::nullopt;
    return locate(recordsPerFile, std::clamp<int64_t>(j, 0, n - 1));
}

}  // namespace

WindowRecords windowFromCursors(double x1, double x2) {
    const int32_t a = cursorRecord(x1), b = cursorRecord(x2);
    return {std::min(a, b), std::max(a, b)};
}

WindowReadout readWindow(const std::string& headerPath, const std::vector<int32_t>& recordsPerFile,
                         WindowRecords window) {
    WindowReadout out;
    const std::string base = fileio::headerBaseName(headerPath);
    if (const auto at = nearest(recordsPerFile, window.first)) {
        PartFile file(kd::numberedFile(base, at->part, kd::kIntervalExt));
        // The first record is read once with no step-back, so if it is unreadable, startCounter
        // stays 0.
        if (auto r = file.read(at->record)) {
            out.firstFound = true;
            out.firstRecord = *r;
            out.startCounter = r->header.fltr;
        }
    }
    if (const auto at = nearest(recordsPerFile, window.last)) {
        PartFile file(kd::numberedFile(base, at->part, kd::kIntervalExt));
        // Steps back one record at a time within the same part, stopping at the first whole record
        // or after record 0.
        for (int64_t r = at->record; r >= 0 && !out.lastFound; --r) {
            if (auto record = file.read(r)) {
                out.lastFound = true;
                out.lastHeader = record->header;
                out.endCounter = record->header.fltr;
            }
        }
    }
    // With no last record the end equals the start, which makes the duration 0 s.
    if (!out.lastFound) out.endCounter = out.startCounter;
    // Example: start 5000 and end 4400 give 600 s. The 64-bit difference is clamped into the int32
    // range.
    out.seconds =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{out.startCounter} - out.endCounter, INT32_MIN, INT32_MAX));
    return out;
}

}  // namespace viewer
