#pragma once
// One data or event file of a running recording: created anew ("wb"), written
// one whole record at a time, flushed once per cycle so that every completed
// record is in the file even if the process dies.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "shared/records.h"

namespace agent {

class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile() { close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates or truncates the file; a file already open is closed first.
    // False when it cannot be created (later writes then go nowhere).
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }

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
    void close();

private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace agent
