#pragma once
// One data or event file of a running recording: created anew, its whole
// records gathered and flushed in one write when the writer asks (once a
// second of cycles, and before a file of the recording opens or closes), so
// that a process that dies takes at most the records of that last second, and
// synced to the disk when the writer asks, so that a power cut cannot take
// more than came after. A flush that fails leaves the file at its last whole
// record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"
#include "writer/write_failure.h"

namespace writer {

class RecordFile {
public:
    RecordFile() = default;
    // A file still open here is let go without a word: whoever writes
    // records closes the file and hears its result.
    ~RecordFile() { release(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates the file new (what stood at the name, a link too, is taken
    // away, never followed); a file already open must have been
    // closed. False when it cannot be created (failure() says why).
    [[nodiscard]] bool open(const std::string& path);
    bool isOpen() const { return handle_ >= 0; }

    // Writes one whole record into the next flush.
    void write(const uint8_t* bytes, size_t size);
    template <class R>
    void writeRecord(const R& record) {
        uint8_t bytes[kd::encodedSize<R>()];
        kd::encode(record, bytes);
        write(bytes, sizeof bytes);
    }

    // Hands the records written since the last flush to the system in one
    // write. False when they could not all be written; the file is then cut
    // back to the records before them, which it holds whole.
    [[nodiscard]] bool flush();
    // Takes the records of the last flush out of the file again, when another
    // file could not take the same cycle.
    [[nodiscard]] bool undoFlush();
    // Forgets the records written since the last flush.
    void dropUnflushed() { buffer_.clear(); }
    // Adds the paths that hold records flushed since the last call (the open
    // file's and those of the files closed meanwhile), for the writer to sync.
    void takeUnsynced(std::vector<std::string>& paths);
    // Flushes and closes; true when the file was not open.
    [[nodiscard]] bool close();
    // Closes and removes a file that holds nothing any counter names.
    void discard();

    // What the last call that returned false met.
    const WriteFailure& failure() const { return failure_; }

private:
    bool failed();
    void release();

    int handle_ = -1;
    bool unsynced_ = false;
    long long size_ = 0;         // bytes in the file, whole records
    long long beforeFlush_ = 0;  // the size before the last flush
    std::vector<uint8_t> buffer_;
    std::vector<std::string> closedUnsynced_;
    std::string path_;
    WriteFailure failure_;
};

}  // namespace writer
