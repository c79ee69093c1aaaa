#include "writer/record_file.h"

#include "platform/fileio/create_file.h"
#include "platform/fileio/fileio.h"

namespace writer {
namespace {

// Room for what one second of cycles adds to any one file (five cycles of at
// most two records each), so a cycle costs no allocation.
constexpr size_t kBufferReserve = 16384;
static_assert(kBufferReserve > 10 * kd::kInstrumentCycleRecordSize);

}  // namespace

bool RecordFile::failed() {
    failure_ = lastFailureOf(path_);
    return false;
}

bool RecordFile::open(const std::string& path) {
    release();
    path_ = path;
    handle_ = fileio::CreateNewFile(path, fileio::VAL_BINARY);
    if (handle_ < 0) return failed();
    size_ = 0;
    beforeFlush_ = 0;
    buffer_.reserve(kBufferReserve);
    return true;
}

void RecordFile::write(const uint8_t* bytes, size_t size) {
    if (handle_ >= 0) buffer_.insert(buffer_.end(), bytes, bytes + size);
}

bool RecordFile::flush() {
    beforeFlush_ = size_;
    if (handle_ < 0 || buffer_.empty()) return true;
    const auto count = static_cast<long>(buffer_.size());
    const bool whole = fileio::WriteFile(handle_, buffer_.data(), count) == count;
    buffer_.clear();
    if (!whole) {
        failed();
        // A part of the write may have reached the file: a cut record would
        // be read as a whole one. The write's reason is the one to tell, and
        // a cut record only when the file is longer than its whole records
        // (a read-only file system takes neither the write nor the cut).
        if (fileio::TruncateFile(handle_, size_) != 0 && fileio::SetFilePtr(handle_, 0, fileio::VAL_FROM_END) != size_)
            failure_.reason += "; a cut record is left";
        return false;
    }
    size_ += count;
    unsynced_ = true;
    return true;
}

bool RecordFile::undoFlush() {
    if (handle_ < 0 || size_ == beforeFlush_) return true;
    if (fileio::TruncateFile(handle_, beforeFlush_) != 0) return failed();
    size_ = beforeFlush_;
    return true;
}

void RecordFile::takeUnsynced(std::vector<std::string>& paths) {
    paths.insert(paths.end(), closedUnsynced_.begin(), closedUnsynced_.end());
    closedUnsynced_.clear();
    if (handle_ >= 0 && unsynced_) paths.push_back(path_);
    unsynced_ = false;
}

bool RecordFile::close() {
    if (handle_ < 0) return true;
    const bool flushed = flush();
    const bool closed = fileio::CloseFile(handle_) == 0;
    if (flushed && !closed) failed();
    handle_ = -1;
    if (unsynced_) closedUnsynced_.push_back(path_);
    unsynced_ = false;
    return flushed && closed;
}

void RecordFile::release() {
    if (handle_ >= 0) fileio::ReleaseFile(handle_);
    handle_ = -1;
    buffer_.clear();
}

void RecordFile::discard() {
    if (handle_ < 0) return;
    release();
    unsynced_ = false;
    fileio::RemoveIfExists(path_);
}

}  // namespace writer
