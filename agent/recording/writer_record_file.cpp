#include "agent/recording/writer_record_file.h"

namespace agent {
namespace {

// Larger than what one cycle adds to any one file (at most two records), so
// the stream never writes part of a record before the flush at the cycle's end.
constexpr size_t kStreamBufferSize = 16384;
static_assert(kStreamBufferSize > 2 * kd::kInstrumentCycleRecordSize);

}  // namespace

bool RecordFile::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    buffer_ = std::make_unique<char[]>(kStreamBufferSize);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kStreamBufferSize);
    return true;
}

void RecordFile::write(const uint8_t* bytes, size_t size) {
    if (file_) std::fwrite(bytes, 1, size, file_);
}

void RecordFile::flush() {
    if (file_) std::fflush(file_);
}

void RecordFile::close() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    buffer_.reset();
}

}  // namespace agent
