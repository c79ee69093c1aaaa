#include "viewer/prepare/working_file.h"

#include <utility>

#include "platform/fileio/fileio.h"

namespace viewer {
namespace {
constexpr size_t kBlockBytes = 4 << 20;
constexpr size_t kQueuedBlocks = 2;  // blocks waiting for the writer before write() waits too
}  // namespace

WorkingFileWriter::WorkingFileWriter(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {
    fileio::RemoveIfExists(path_);
    handle_ = fileio::OpenFile(temp_, fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
    buffer_.reserve(kBlockBytes);
}

WorkingFileWriter::~WorkingFileWriter() {
    stopWriting();
    if (!committed_) discard();
}

bool WorkingFileWriter::ok() const {
    std::lock_guard lock(mutex_);
    return handle_ >= 0 && !failed_;
}

void WorkingFileWriter::write(const uint8_t* bytes, size_t size) {
    if (handle_ < 0) return;
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    if (buffer_.size() >= kBlockBytes) handOver();
}

void WorkingFileWriter::handOver() {
    if (!writer_.joinable()) writer_ = std::thread(&WorkingFileWriter::writeBlocks, this);
    std::vector<uint8_t> next;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_.size() < kQueuedBlocks; });
        queued_.push_back(std::move(buffer_));
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    buffer_ = std::move(next);
    buffer_.clear();
    buffer_.reserve(kBlockBytes);
}

void WorkingFileWriter::writeBlocks() {
    for (;;) {
        std::vector<uint8_t> block;
        bool failed;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return closing_ || !queued_.empty(); });
            if (queued_.empty()) return;
            block = std::move(queued_.front());
            queued_.pop_front();
            failed = failed_;
        }
        // After a failed write the rest is dropped; the file is discarded at the end.
        if (!failed && fileio::WriteFile(handle_, block.data(), static_cast<long>(block.size())) !=
                           static_cast<long>(block.size()))
            failed = true;
        block.clear();
        {
            std::lock_guard lock(mutex_);
            failed_ = failed_ || failed;
            spare_.push_back(std::move(block));
        }
        changed_.notify_all();
    }
}

// Waits until every block handed over is written.
void WorkingFileWriter::stopWriting() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

bool WorkingFileWriter::commit() {
    if (committed_) return true;
    if (handle_ >= 0 && !buffer_.empty()) {
        if (writer_.joinable()) {
            handOver();
        } else if (fileio::WriteFile(handle_, buffer_.data(), static_cast<long>(buffer_.size())) !=
                   static_cast<long>(buffer_.size())) {
            std::lock_guard lock(mutex_);
            failed_ = true;
        }
        buffer_.clear();
    }
    stopWriting();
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
