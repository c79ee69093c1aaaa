#include "viewer/prepare/working_file.h"

#include <utility>

#include "platform/fileio/fileio.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {
constexpr size_t kBlockBytes = 4 << 20;
constexpr size_t kQueuedBlocks = 2;  // blocks waiting for the writer before write() waits too
}  // namespace

WorkingFileWriter::WorkingFileWriter(std::string path) : file_(path, fileio::VAL_BINARY) {
    if (!file_.isOpen()) {
        failure_ = writer::lastFailureOf(path);
        failed_ = true;
    }
    fileio::RemoveIfExists(path);
    buffer_.reserve(kBlockBytes);
}

writer::WriteFailure WorkingFileWriter::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void WorkingFileWriter::fail() {
    std::lock_guard lock(mutex_);
    if (!failed_) failure_ = writer::lastFailureOf(file_.path());
    failed_ = true;
}

// The blocks handed over are written before the temporary file is removed.
WorkingFileWriter::~WorkingFileWriter() { stopWriting(); }

bool WorkingFileWriter::ok() const {
    std::lock_guard lock(mutex_);
    return file_.isOpen() && !failed_;
}

void WorkingFileWriter::write(const uint8_t* bytes, size_t size) {
    if (!file_.isOpen()) return;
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
        if (!failed && fileio::WriteFile(file_.handle(), block.data(), static_cast<long>(block.size())) !=
                           static_cast<long>(block.size()))
            fail();
        block.clear();
        {
            std::lock_guard lock(mutex_);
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
    if (file_.committed()) return true;
    if (file_.isOpen() && !buffer_.empty()) {
        if (writer_.joinable()) {
            handOver();
        } else if (fileio::WriteFile(file_.handle(), buffer_.data(), static_cast<long>(buffer_.size())) !=
                   static_cast<long>(buffer_.size())) {
            fail();
        }
        buffer_.clear();
    }
    stopWriting();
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
