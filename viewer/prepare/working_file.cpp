/*
 * Gathers a working file's bytes into 4 MiB blocks on the caller's thread and hands each full
 * block to a writer thread, which starts with the first hand-over or share. The writer writes
 * queued blocks in order and returns their memory as spares for later blocks. Shared blocks write
 * the caller's own memory without a copy. commit() writes the last partial block, joins the
 * writer, then discards or commits the PartFile. Failures are kept under mutex_, which also guards
 * the queue, spares and flags between the two threads.
 */
#include "viewer/prepare/working_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/fileio/fileio.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {
// 4 MiB per block; claim() relies on no single record being larger than this.
constexpr size_t kBlockBytes = 4 << 20;
// handOver() waits while this many blocks are queued, so the caller stays only a few blocks ahead
// of the disk.
constexpr size_t kQueuedBlocks = 2;  // blocks waiting for the writer before write() waits too
}  // namespace

WorkingFileWriter::WorkingFileWriter(std::string path, fileio::PartFile::Blocks blocks)
    : file_(path, fileio::VAL_BINARY, blocks) {
    // The reason is kept and failed_ set, so ok() and commit() report the failure; write, claim
    // and share then keep nothing.
    if (!file_.isOpen()) {
        failure_ = writer::lastFailureOf(path);
        failed_ = true;
    }
    // Whatever stands under the final name is removed whether or not the temporary file opened.
    fileio::RemoveIfExists(path);
    // buffer_ holds a block from here on, so write() and claim() copy into it without checking for
    // one.
    buffer_ = newBlock();
}

WorkingFileWriter::Block WorkingFileWriter::newBlock() {
    return {std::make_unique_for_overwrite<uint8_t[]>(kBlockBytes), 0};
}

writer::WriteFailure WorkingFileWriter::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

// Called from both the caller's and the writer's thread; only the first failure's reason is kept.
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

// A copy may span blocks: with 1 MiB free and 3 MiB to write, 1 MiB fills the block, which is
// handed over, and 2 MiB go into the next.
void WorkingFileWriter::write(const uint8_t* bytes, size_t size) {
    if (!file_.isOpen()) return;
    while (size > 0) {
        const size_t part = std::min(size, kBlockBytes - buffer_.size);
        std::memcpy(buffer_.bytes.get() + buffer_.size, bytes, part);
        buffer_.size += part;
        bytes += part;
        size -= part;
        if (buffer_.size == kBlockBytes) handOver();
    }
}

uint8_t* WorkingFileWriter::claim(size_t size) {
    // Without a file the record is encoded into the buffer and never kept.
    if (!file_.isOpen()) return buffer_.bytes.get();
    // The unused tail of the old block is never written, since only buffer_.size bytes of a block
    // go to the file.
    if (kBlockBytes - buffer_.size < size) handOver();
    uint8_t* at = buffer_.bytes.get() + buffer_.size;
    buffer_.size += size;
    return at;
}

void WorkingFileWriter::share(const uint8_t* bytes, size_t size) {
    if (!file_.isOpen() || size == 0) return;
    // The partly filled buffer goes first, so the shared bytes land after everything appended
    // before them.
    if (buffer_.size > 0) handOver();
    // Shared blocks skip the kQueuedBlocks bound.
    queue(Block{nullptr, size, bytes});
}

void WorkingFileWriter::queue(Block block) {
    // Started lazily: a file smaller than one block is written by commit() on the caller's thread,
    // with no thread at all.
    if (!writer_.joinable()) writer_ = std::thread(&WorkingFileWriter::writeBlocks, this);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(block));
    }
    changed_.notify_all();
}

void WorkingFileWriter::drain() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    // writing_ covers the block the writer has already taken off queued_; an empty queue alone
    // could still leave shared bytes unwritten.
    changed_.wait(lock, [&] { return queued_.empty() && !writing_; });
}

void WorkingFileWriter::handOver() {
    if (!writer_.joinable()) writer_ = std::thread(&WorkingFileWriter::writeBlocks, this);
    Block next;
    {
        std::unique_lock lock(mutex_);
        // Back-pressure: waits for the writer to take a block before queuing another.
        changed_.wait(lock, [&] { return queued_.size() < kQueuedBlocks; });
        queued_.push_back(std::move(buffer_));
        // Memory of a written block is reused; a new block is allocated only when no spare exists.
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    buffer_ = next.bytes ? std::move(next) : newBlock();
    buffer_.size = 0;
}

void WorkingFileWriter::writeBlocks() {
    for (;;) {
        Block block;
        bool failed;
        {
            std::unique_lock lock(mutex_);
            // Returns only once closing_ is set and the queue is empty, so every block queued
            // before stopWriting() is taken first.
            changed_.wait(lock, [&] { return closing_ || !queued_.empty(); });
            if (queued_.empty()) return;
            block = std::move(queued_.front());
            queued_.pop_front();
            // Read under the lock; after the first failure blocks are still taken and recycled,
            // just not written.
            failed = failed_;
            writing_ = true;
        }
        // After a failed write the rest is dropped; the file is discarded at the end.
        const uint8_t* bytes = block.shared ? block.shared : block.bytes.get();
        // A short write counts as a failure.
        if (!failed &&
            fileio::WriteFile(file_.handle(), bytes, static_cast<long>(block.size)) != static_cast<long>(block.size))
            fail();
        block.size = 0;
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
            // Shared blocks own no memory, so only owned blocks become spares.
            if (!block.shared) spare_.push_back(std::move(block));
        }
        // Wakes handOver() waiting on the bound and drain() waiting for an empty queue.
        changed_.notify_all();
    }
}

// Waits until every block handed over is written.
void WorkingFileWriter::stopWriting() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the writer's wait predicate sees it.
        closing_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

// A second commit after success returns true at once.
bool WorkingFileWriter::commit() {
    if (file_.committed()) return true;
    if (file_.isOpen() && buffer_.size > 0) {
        // With a running writer the last block is queued behind the others to keep file order;
        // without one it is written here directly.
        if (writer_.joinable()) {
            handOver();
        } else if (fileio::WriteFile(file_.handle(), buffer_.bytes.get(), static_cast<long>(buffer_.size)) !=
                   static_cast<long>(buffer_.size)) {
            fail();
        }
        // Emptied so a repeated commit() does not write the same bytes again.
        buffer_.size = 0;
    }
    // Joins the writer, so ok() below reflects every write.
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
    // On failure the kept reason is passed on to reportWriteFailure.
    if (file.commit()) return true;
    reportWriteFailure(file.failure());
    return false;
}

}  // namespace viewer
