#pragma once
// A preparation's working file, written under a temporary name and renamed to
// its own name only when the preparation completes, so that a cancelled or
// failed run never leaves a file a later reload would take for a whole one.
// Records are gathered in a block of 128 KB that the preparing thread writes
// itself when it is full: the block stays in that core's cache, and the
// kernel copies from there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
    ~WorkingFileWriter() = default;
    WorkingFileWriter(const WorkingFileWriter&) = delete;
    WorkingFileWriter& operator=(const WorkingFileWriter&) = delete;

    // Appends bytes (buffered; written a block at a time).
    void write(const uint8_t* bytes, size_t size);
    // Room for the next record of size bytes (at most a block) at the end of
    // the block, to be encoded into at once: a record then takes no copy of
    // its own on its way into the file.
    uint8_t* claim(size_t size);
    // Writes what is buffered, closes and renames; false when any write, the
    // close or the rename failed (no working file is left then).
    bool commit();
    bool ok() const { return file_.isOpen() && !failed_; }
    // The file and the reason of the first failure, once ok() is false.
    writer::WriteFailure failure() const { return failure_; }

private:
    void writeBlock();
    void fail();  // keeps the reason of the first failure

    fileio::PartFile file_;
    // The block; its bytes are left uninitialised until written.
    std::unique_ptr<uint8_t[]> block_;
    size_t size_ = 0;
    bool failed_ = false;
    writer::WriteFailure failure_;
};

// Commits a preparation's working file; a failure is told to the user with the
// file and the reason (the preparation's records stay usable in memory).
bool commitWorkingFile(WorkingFileWriter& file);

}  // namespace viewer
