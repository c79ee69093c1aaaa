#include "viewer/project/record_file_reader.h"

#include <algorithm>
#include <utility>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"

namespace viewer {
namespace {
constexpr size_t kBlockBytes = 1 << 20;
}

RecordFileReader::RecordFileReader(const std::string& path, size_t recordSize, int64_t firstRecord,
                                   int64_t lastRecord)
    : recordSize_(recordSize), remaining_(lastRecord < 0 ? -1 : lastRecord - firstRecord + 1) {
    if (recordSize_ == 0 || firstRecord < 0 || remaining_ == 0 || (lastRecord >= 0 && remaining_ < 0)) {
        ended_ = true;
        return;
    }
    handle_ = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (handle_ < 0) {
        ended_ = true;
        return;
    }
    if (fileio::SetFilePtr(handle_, firstRecord * static_cast<long long>(recordSize_), fileio::VAL_FROM_START) < 0)
        ended_ = true;
    block_.resize(std::max<size_t>(1, kBlockBytes / recordSize_) * recordSize_);
}

RecordFileReader::~RecordFileReader() {
    if (handle_ >= 0) fileio::CloseFile(handle_);
}

bool RecordFileReader::fill() {
    size_t want = block_.size() / recordSize_;
    if (remaining_ >= 0) want = std::min<size_t>(want, static_cast<size_t>(remaining_));
    const long got = fileio::ReadFile(handle_, block_.data(), static_cast<long>(want * recordSize_));
    blockRecords_ = got > 0 ? static_cast<size_t>(got) / recordSize_ : 0;
    position_ = 0;
    // A short read is the end of the file; a partial record there is left out.
    if (blockRecords_ < want) ended_ = true;
    return blockRecords_ > 0;
}

std::span<const uint8_t> RecordFileReader::next() {
    if (remaining_ == 0) return {};
    if (position_ == blockRecords_) {
        if (ended_ || !fill()) return {};
    }
    std::span<const uint8_t> r(block_.data() + position_ * recordSize_, recordSize_);
    ++position_;
    if (remaining_ > 0) --remaining_;
    return r;
}

PartRunReader::PartRunReader(std::string base, std::string ext, size_t recordSize, int firstFile,
                             int64_t firstRecord, int lastFile, int64_t lastRecord)
    : base_(std::move(base)), ext_(std::move(ext)), recordSize_(recordSize), file_(firstFile),
      lastFile_(lastFile), firstRecord_(firstRecord), lastRecord_(lastRecord) {}

std::span<const uint8_t> PartRunReader::next() {
    while (file_ <= lastFile_) {
        if (!opened_) {
            reader_ = std::make_unique<RecordFileReader>(kd::numberedFile(base_, file_, ext_), recordSize_,
                                                         firstRecord_, file_ == lastFile_ ? lastRecord_ : -1);
            opened_ = true;
            firstRecord_ = 0;
        }
        auto r = reader_->next();
        if (!r.empty()) return r;
        if (file_ == lastFile_) break;
        ++file_;
        opened_ = false;
    }
    return {};
}

}  // namespace viewer
