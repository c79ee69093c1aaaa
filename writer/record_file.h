#pragma once
// One data or event file of a running recording: created anew, written one
// whole record at a time, flushed once per cycle so that every completed
// record is in the file even if the process dies, and synced to the disk when
// the writer asks, so that a power cut cannot take more than came after.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"

namespace writer {

class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile() { close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates or truncates the file; a file already open is closed first.
    // False when it cannot be created (later writes then go nowhere).
    bool open(const std::string& path);
    bool isOpen() const { return handle_ >= 0; }

    // Writes one whole record.
    void write(const uint8_t* bytes, size_t size);
    template <class R>
    void writeRecord(const R& record) {
        uint8_t bytes[kd::encodedSize<R>()];
        kd::encode(record, bytes);
        write(bytes, sizeof bytes);
    }

    // Hands the records written since the last flush to the system in one write.
    void flush();
    // Adds the paths that hold records flushed since the last call (the open
    // file's and those of the files closed meanwhile), for the writer to sync.
    void takeUnsynced(std::vector<std::string>& paths);
    void close();

private:
    int handle_ = -1;
    bool unsynced_ = false;
    std::vector<uint8_t> buffer_;
    std::vector<std::string> closedUnsynced_;
    std::string path_;
};

}  // namespace writer
