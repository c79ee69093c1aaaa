#include "viewer/project/record_file_reader.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"

namespace viewer {
namespace {
// Within a core's own cache, with a few hundred records of every kind.
constexpr size_t kBlockBytes = 128 << 10;
constexpr size_t kKeptBlocks = 4;

// Blocks of readers that ended, for the next readers: an evaluation opens a
// reader for each of hundreds of part files, and a fresh block for each made
// the kernel fault in and clear it every time.
class BlockPool {
public:
    std::unique_ptr<uint8_t[]> take(size_t bytes) {
        if (bytes == kBlockBytes) {
            std::lock_guard lock(mutex_);
            if (!kept_.empty()) {
                auto b = std::move(kept_.back());
                kept_.pop_back();
                return b;
            }
        }
        return std::make_unique_for_overwrite<uint8_t[]>(bytes);
    }
    void give(std::unique_ptr<uint8_t[]> b) {
        std::lock_guard lock(mutex_);
        if (kept_.size() < kKeptBlocks) kept_.push_back(std::move(b));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<uint8_t[]>> kept_;
};

BlockPool& blockPool() {
    static BlockPool pool;
    return pool;
}
}  // namespace

RecordFileReader::RecordFileReader(const std::string& path, size_t recordSize, int64_t firstRecord, int64_t lastRecord)
    : recordSize_(recordSize), remaining_(lastRecord < 0 ? -1 : lastRecord - firstRecord + 1) {
    if (recordSize_ == 0 || firstRecord < 0 || remaining_ == 0 || (lastRecord >= 0 && remaining_ < 0)) {
        ended_ = true;
        return;
    }
    handle_ = fileio::OpenPlainFile(path);
    if (handle_ < 0) {
        ended_ = true;
        return;
    }
    if (fileio::SetFilePtr(handle_, firstRecord * static_cast<long long>(recordSize_), fileio::VAL_FROM_START) < 0) {
        ended_ = true;
        return;
    }
    blockRecords_ = std::max<size_t>(1, kBlockBytes / recordSize_);
    blockBytes_ = std::max(kBlockBytes, recordSize_);
}

RecordFileReader::~RecordFileReader() {
    if (handle_ >= 0) fileio::ReleaseFile(handle_);
    if (block_ && blockBytes_ == kBlockBytes) blockPool().give(std::move(block_));
}

// Fills the block with the next records; false at the end of the file or of
// the records asked for. A short read is the end of the file; a partial
// record there is left out.
bool RecordFileReader::readBlock() {
    if (!block_) block_ = blockPool().take(blockBytes_);
    size_t want = blockRecords_;
    if (remaining_ >= 0) want = std::min<size_t>(want, static_cast<size_t>(remaining_));
    const long got = fileio::ReadFile(handle_, block_.get(), static_cast<long>(want * recordSize_));
    records_ = got > 0 ? static_cast<size_t>(got) / recordSize_ : 0;
    position_ = 0;
    if (remaining_ > 0) remaining_ -= static_cast<int64_t>(records_);
    if (records_ < want || remaining_ == 0) ended_ = true;
    return records_ > 0;
}

std::span<const uint8_t> RecordFileReader::next() {
    if (position_ == records_ && (ended_ || !readBlock())) return {};
    std::span<const uint8_t> r(block_.get() + position_ * recordSize_, recordSize_);
    ++position_;
    return r;
}

std::span<const uint8_t> RecordFileReader::nextRecords() {
    if (position_ == records_ && (ended_ || !readBlock())) return {};
    std::span<const uint8_t> r(block_.get() + position_ * recordSize_, (records_ - position_) * recordSize_);
    position_ = records_;
    return r;
}

PartRunReader::PartRunReader(std::string base, std::string ext, size_t recordSize, int firstFile, int64_t firstRecord,
                             int lastFile, int64_t lastRecord)
    : base_(std::move(base)),
      ext_(std::move(ext)),
      recordSize_(recordSize),
      file_(firstFile),
      lastFile_(lastFile),
      lastRecord_(lastRecord) {
    if (file_ <= lastFile_) reader_ = open(file_, firstRecord);
}

std::unique_ptr<RecordFileReader> PartRunReader::open(int file, int64_t firstRecord) const {
    return std::make_unique<RecordFileReader>(kd::numberedFile(base_, file, ext_), recordSize_, firstRecord,
                                              file == lastFile_ ? lastRecord_ : -1);
}

std::span<const uint8_t> PartRunReader::next() {
    while (reader_) {
        auto r = reader_->next();
        if (!r.empty()) return r;
        if (file_ == lastFile_) break;
        ++file_;
        reader_ = open(file_, 0);
    }
    return {};
}

}  // namespace viewer
