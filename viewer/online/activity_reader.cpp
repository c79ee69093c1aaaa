/*
 * Reads the logger's activity record while the logger may be rewriting it. Each call opens the
 * file afresh and re-reads its start up to kReads times with a short delay between reads. A record
 * is accepted only when two consecutive whole reads are byte-for-byte equal, it decodes, and its
 * BCD date and time are valid. An optional process-wide hook runs before each read.
 */
#include "viewer/online/activity_reader.h"

#include <array>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "shared/datetime_words.h"

namespace viewer {
namespace {

constexpr int kReads = 4;                 // reads per tick at most
constexpr double kSettleSeconds = 0.005;  // between two reads, longer than one record write

using RecordBytes = std::array<uint8_t, kd::kIntervalRecordSize>;

// The hook lives in one function-local static, so setting it affects every later read in the
// process.
std::function<void(int)>& readHook() {
    static std::function<void(int)> hook;
    return hook;
}

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : handle_(fileio::OpenPlainFile(path)) {}
    ~ReadOnlyFile() {
        if (handle_ >= 0) fileio::ReleaseFile(handle_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    bool isOpen() const { return handle_ >= 0; }

    // The record at the start of the file; false when less than a whole record is there.
    bool readRecord(RecordBytes& bytes) const {
        if (fileio::SetFilePtr(handle_, 0, fileio::VAL_FROM_START) != 0) return false;
        return fileio::ReadFile(handle_, bytes.data(), static_cast<long>(bytes.size())) ==
               static_cast<long>(bytes.size());
    }

private:
    int handle_;
};

bool readOnce(const ReadOnlyFile& file, int number, RecordBytes& bytes) {
    if (readHook()) readHook()(number);
    return file.readRecord(bytes);
}

}  // namespace

void setActivityReadHook(std::function<void(int)> hook) { readHook() = std::move(hook); }

ActivityRead readActivityRecord(const std::string& path, kd::IntervalRecord& out) {
    const ReadOnlyFile file(path);
    if (!file.isOpen()) return ActivityRead::Unreadable;
    RecordBytes previous{}, current{};
    // Read 0 has no partner yet; reads 1 to 3 each compare with the read before, so at most three
    // comparisons and three delays happen per call.
    bool havePrevious = readOnce(file, 0, previous);
    for (int n = 1; n < kReads; ++n) {
        clk::Delay(kSettleSeconds);
        const bool whole = readOnce(file, n, current);
        if (whole && havePrevious && current == previous) {
            kd::IntervalRecord record;
            // A stable record that fails to decode or carries an invalid date or time ends the
            // call at once, with no further retries.
            if (!kd::decode(current, record)) return ActivityRead::NoRecord;
            if (!kd::isValidBcdDate(record.header.date) || !kd::isValidBcdTime(record.header.time))
                return ActivityRead::NoRecord;
            out = record;
            return ActivityRead::Record;
        }
        // A short read cannot pair with the next read because havePrevious becomes false, even
        // though its bytes are copied into previous.
        havePrevious = whole;
        previous = current;
    }
    return ActivityRead::NoRecord;
}

}  // namespace viewer
