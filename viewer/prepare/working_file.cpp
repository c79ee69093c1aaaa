#include "viewer/prepare/working_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fileio/fileio.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {
constexpr size_t kBlockBytes = 128 << 10;
}  // namespace

WorkingFileWriter::WorkingFileWriter(std::string path, fileio::PartFile::Blocks blocks)
    : file_(path, fileio::VAL_BINARY, blocks), block_(std::make_unique_for_overwrite<uint8_t[]>(kBlockBytes)) {
    if (!file_.isOpen()) {
        failure_ = writer::lastFailureOf(path);
        failed_ = true;
    }
    fileio::RemoveIfExists(path);
}

void WorkingFileWriter::fail() {
    if (!failed_) failure_ = writer::lastFailureOf(file_.path());
    failed_ = true;
}

// After a failed write the rest is dropped; the file is discarded at the end.
void WorkingFileWriter::writeBlock() {
    if (!failed_ &&
        fileio::WriteFile(file_.handle(), block_.get(), static_cast<long>(size_)) != static_cast<long>(size_))
        fail();
    size_ = 0;
}

void WorkingFileWriter::write(const uint8_t* bytes, size_t size) {
    if (!file_.isOpen()) return;
    while (size > 0) {
        const size_t part = std::min(size, kBlockBytes - size_);
        std::memcpy(block_.get() + size_, bytes, part);
        size_ += part;
        bytes += part;
        size -= part;
        if (size_ == kBlockBytes) writeBlock();
    }
}

uint8_t* WorkingFileWriter::claim(size_t size) {
    // Without a file the record is encoded into the block and never kept.
    if (!file_.isOpen()) return block_.get();
    if (kBlockBytes - size_ < size) writeBlock();
    uint8_t* at = block_.get() + size_;
    size_ += size;
    return at;
}

bool WorkingFileWriter::commit() {
    if (file_.committed()) return true;
    if (file_.isOpen() && size_ > 0) writeBlock();
    if (!ok()) {
        file_.discard();
        return false;
    }
    if (file_.commit()) return true;
    fail();
    return false;
}

bool commitWorkingFile(WorkingFileWriter& file) {
    if (file.commit()) return true;
    reportWriteFailure(file.failure());
    return false;
}

}  // namespace viewer
