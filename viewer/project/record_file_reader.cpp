#include "viewer/project/record_file_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"

namespace viewer {
namespace {
constexpr size_t kBlockBytes = 1 << 20;
constexpr size_t kBlocks = 3;  // the one taken from and two read ahead
constexpr size_t kKeptBlocks = 12;

// Whole blocks of readers that ended, for the next readers: an evaluation
// opens a reader for each of hundreds of part files, and fresh blocks for
// each made the kernel fault in and clear three megabytes a file.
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
    // A range that fits one block (a single record, say) is read here at once.
    const bool oneBlock = remaining_ > 0 && static_cast<size_t>(remaining_) <= blockRecords_;
    if (oneBlock) blockRecords_ = static_cast<size_t>(remaining_);
    // Whole blocks (all but a short range's) are of one size, so that they
    // can go from one reader to the next.
    const size_t needed = blockRecords_ * recordSize_;
    blockBytes_ = oneBlock || needed > kBlockBytes ? needed : kBlockBytes;
    for (size_t i = 0; i < (oneBlock ? 1 : kBlocks); ++i) empty_.push_back({blockPool().take(blockBytes_), 0});
    if (oneBlock)
        readBlocks();
    else
        reading_ = std::thread(&RecordFileReader::readBlocks, this);
}

RecordFileReader::~RecordFileReader() {
    if (reading_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        reading_.join();
    }
    if (handle_ >= 0) fileio::ReleaseFile(handle_);
    if (blockBytes_ != kBlockBytes) return;
    if (current_.bytes) blockPool().give(std::move(current_.bytes));
    for (auto* blocks : {&filled_, &empty_})
        for (Block& b : *blocks)
            if (b.bytes) blockPool().give(std::move(b.bytes));
}

// Fills empty blocks in turn until the file or the records asked for end; an
// empty block last marks the end.
void RecordFileReader::readBlocks() {
    for (;;) {
        Block b;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !empty_.empty(); });
            if (stopping_) return;
            b = std::move(empty_.front());
            empty_.pop_front();
        }
        size_t want = blockRecords_;
        if (remaining_ >= 0) want = std::min<size_t>(want, static_cast<size_t>(remaining_));
        const long got = fileio::ReadFile(handle_, b.bytes.get(), static_cast<long>(want * recordSize_));
        b.records = got > 0 ? static_cast<size_t>(got) / recordSize_ : 0;
        if (remaining_ > 0) remaining_ -= static_cast<int64_t>(b.records);
        // A short read is the end of the file; a partial record there is left out.
        const bool last = b.records < want || remaining_ == 0;
        {
            std::lock_guard lock(mutex_);
            const bool any = b.records > 0;
            filled_.push_back(std::move(b));
            if (last && any) filled_.push_back({nullptr, 0});
        }
        changed_.notify_all();
        if (last) return;
    }
}

bool RecordFileReader::takeBlock() {
    std::unique_lock lock(mutex_);
    if (current_.bytes) empty_.push_back(std::move(current_));
    changed_.notify_all();
    changed_.wait(lock, [&] { return !filled_.empty(); });
    current_ = std::move(filled_.front());
    filled_.pop_front();
    position_ = 0;
    if (current_.records == 0) ended_ = true;
    return !ended_;
}

std::span<const uint8_t> RecordFileReader::next() {
    if (position_ == current_.records && (ended_ || !takeBlock())) return {};
    std::span<const uint8_t> r(current_.bytes.get() + position_ * recordSize_, recordSize_);
    ++position_;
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
    if (file_ < lastFile_) ahead_ = open(file_ + 1, 0);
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
        reader_ = std::move(ahead_);
        if (file_ < lastFile_) ahead_ = open(file_ + 1, 0);
    }
    return {};
}

}  // namespace viewer
