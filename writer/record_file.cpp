#include "writer/record_file.h"

#include "platform/fileio/fileio.h"

namespace writer {
namespace {

// Room for what one cycle adds to any one file (at most two records), so a
// cycle costs no allocation.
constexpr size_t kBufferReserve = 16384;
static_assert(kBufferReserve > 2 * kd::kInstrumentCycleRecordSize);

}  // namespace

bool RecordFile::open(const std::string& path) {
    close();
    handle_ = fileio::OpenFile(path, fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
    if (handle_ < 0) return false;
    path_ = path;
    buffer_.reserve(kBufferReserve);
    return true;
}

void RecordFile::write(const uint8_t* bytes, size_t size) {
    if (handle_ >= 0) buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void RecordFile::flush() {
    if (handle_ < 0 || buffer_.empty()) return;
    fileio::WriteFile(handle_, buffer_.data(), static_cast<long>(buffer_.size()));
    buffer_.clear();
    unsynced_ = true;
}

void RecordFile::takeUnsynced(std::vector<std::string>& paths) {
    paths.insert(paths.end(), closedUnsynced_.begin(), closedUnsynced_.end());
    closedUnsynced_.clear();
    if (handle_ >= 0 && unsynced_) paths.push_back(path_);
    unsynced_ = false;
}

void RecordFile::close() {
    if (handle_ < 0) return;
    flush();
    fileio::CloseFile(handle_);
    handle_ = -1;
    if (unsynced_) closedUnsynced_.push_back(path_);
    unsynced_ = false;
}

}  // namespace writer
