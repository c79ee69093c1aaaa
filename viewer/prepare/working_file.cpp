#include "viewer/prepare/working_file.h"

#include <utility>

#include "platform/fileio/fileio.h"

namespace viewer {
namespace {
constexpr size_t kFlushBytes = 1 << 20;
}

WorkingFileWriter::WorkingFileWriter(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {
    fileio::RemoveIfExists(path_);
    handle_ = fileio::OpenFile(temp_, fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
    buffer_.reserve(kFlushBytes);
}

WorkingFileWriter::~WorkingFileWriter() {
    if (!committed_) discard();
}

void WorkingFileWriter::write(const uint8_t* bytes, size_t size) {
    if (!ok()) return;
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    if (buffer_.size() >= kFlushBytes) flush();
}

void WorkingFileWriter::flush() {
    if (!ok() || buffer_.empty()) return;
    const long n = fileio::WriteFile(handle_, buffer_.data(), static_cast<long>(buffer_.size()));
    if (n != static_cast<long>(buffer_.size())) failed_ = true;
    buffer_.clear();
}

bool WorkingFileWriter::commit() {
    if (committed_) return true;
    flush();
    if (!ok()) {
        discard();
        return false;
    }
    const int closed = fileio::CloseFile(handle_);
    handle_ = -1;
    if (closed != 0 || fileio::RenameFile(temp_, path_) != 0) {
        fileio::RemoveIfExists(temp_);
        return false;
    }
    committed_ = true;
    return true;
}

void WorkingFileWriter::discard() {
    if (handle_ >= 0) fileio::CloseFile(handle_);
    handle_ = -1;
    fileio::RemoveIfExists(temp_);
}

}  // namespace viewer
