#pragma once
// A preparation's working file, written under a temporary name and renamed to
// its own name only when the preparation completes, so that a cancelled or
// failed run never leaves a file a later reload would take for a whole one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

class WorkingFileWriter {
public:
    // Removes an existing file of that name (every preparation of a window
    // replaces it) and creates the temporary file beside it.
    explicit WorkingFileWriter(std::string path);
    // Removes the temporary file unless commit() succeeded.
    ~WorkingFileWriter();
    WorkingFileWriter(const WorkingFileWriter&) = delete;
    WorkingFileWriter& operator=(const WorkingFileWriter&) = delete;

    // Appends one encoded record (buffered; written in large blocks).
    void write(const uint8_t* bytes, size_t size);
    // Writes what is buffered, closes and renames; false when any write, the
    // close or the rename failed (no working file is left then).
    bool commit();
    bool ok() const { return handle_ >= 0 && !failed_; }

private:
    void flush();
    void discard();

    std::string path_, temp_;
    int handle_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    std::vector<uint8_t> buffer_;
};

}  // namespace viewer
