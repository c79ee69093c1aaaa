#pragma once
// A preparation's working file, written under a temporary name and renamed to
// its own name only when the preparation completes, so that a cancelled or
// failed run never leaves a file a later reload would take for a whole one.
// Records are gathered in large blocks; once a file grows past one block a
// thread of its own writes the blocks, so the kernel's copy into the file runs
// beside the preparation instead of after each block of it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/fileio/part_file.h"
#include "writer/write_failure.h"

namespace viewer {

class WorkingFileWriter {
public:
    // Moves an existing file of that name to the temporary name and writes
    // over it there (every preparation of a window replaces it, and its
    // blocks then serve again), or creates the temporary file new; with
    // Blocks::New (a copy into another project) the file is always new. An
    // existing file of that name is gone either way.
    explicit WorkingFileWriter(std::string path, fileio::PartFile::Blocks blocks = fileio::PartFile::Blocks::ReuseOld);
    // Removes the temporary file unless commit() succeeded.
    ~WorkingFileWriter();
    WorkingFileWriter(const WorkingFileWriter&) = delete;
    WorkingFileWriter& operator=(const WorkingFileWriter&) = delete;

    // Appends bytes (buffered; written in large blocks).
    void write(const uint8_t* bytes, size_t size);
    // Room for the next record of size bytes (at most a block) at the end of
    // the buffer, to be encoded into at once: a record then takes no copy of
    // its own on its way into the file.
    uint8_t* claim(size_t size);
    // Appends bytes that the caller keeps in place and unchanged until
    // drain(), commit() or the end of the writer: they are written from
    // there, without a copy of their own (after everything appended before).
    void share(const uint8_t* bytes, size_t size);
    // Waits until every byte shared so far is written.
    void drain();
    // Writes what is buffered, closes and renames; false when any write, the
    // close or the rename failed (no working file is left then).
    bool commit();
    bool ok() const;
    // The file and the reason of the first failure, once ok() is false.
    writer::WriteFailure failure() const;

private:
    // A block of the file; its bytes are left uninitialised until written.
    // A shared block holds no memory of its own: it is written from shared.
    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        const uint8_t* shared = nullptr;
    };
    static Block newBlock();
    void handOver();
    void queue(Block block);
    void writeBlocks();
    void stopWriting();
    void fail();  // keeps the reason of this thread's last failure

    fileio::PartFile file_;
    Block buffer_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> queued_, spare_;  // spare blocks keep their memory
    bool failed_ = false, closing_ = false;
    bool writing_ = false;  // the writer holds a block it took from queued_
    writer::WriteFailure failure_;
    std::thread writer_;
};

// Commits a preparation's working file; a failure is told to the user with the
// file and the reason (the preparation's records stay usable in memory).
bool commitWorkingFile(WorkingFileWriter& file);

}  // namespace viewer
