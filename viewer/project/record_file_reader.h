#pragma once
// Sequential reading of fixed-size records in blocks: one file from a given
// record on, or a run of numbered part files. Only whole records are given
// out; a short last record (a file still being written) ends the file.
// Blocks are small and read on the thread that takes their records: the
// kernel's copy then lands in that core's cache, where the records are read
// at once. A large block read ahead on a thread of its own cost twice the
// copy, and the records came from memory again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace viewer {

class RecordFileReader {
public:
    // Records firstRecord to lastRecord (inclusive; -1 = to the end of the file).
    RecordFileReader(const std::string& path, size_t recordSize, int64_t firstRecord, int64_t lastRecord);
    ~RecordFileReader();
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    // The next record's bytes, valid until the next call; empty at the end.
    std::span<const uint8_t> next();
    // The records of the block not yet given out, back to back, reading the
    // next block when none are left; valid until the next call; empty at the
    // end. A pass over millions of small records then loops over them itself.
    std::span<const uint8_t> nextRecords();

private:
    bool readBlock();

    int handle_ = -1;
    size_t recordSize_;
    size_t blockRecords_ = 0;
    size_t blockBytes_ = 0;
    int64_t remaining_;                 // records still to read; negative = no limit
    std::unique_ptr<uint8_t[]> block_;  // left uninitialised
    size_t records_ = 0;                // whole records in the block
    size_t position_ = 0;
    bool ended_ = false;
};

// The records of the numbered files "<base>_<f><ext>" for f = firstFile to
// lastFile: from firstRecord in the first file, every record of the files in
// between, up to lastRecord (inclusive) in the last file. A missing file
// gives no records and the next file follows.
class PartRunReader {
public:
    PartRunReader(std::string base, std::string ext, size_t recordSize, int firstFile, int64_t firstRecord,
                  int lastFile, int64_t lastRecord);

    std::span<const uint8_t> next();
    int file() const { return file_; }  // the file of the record last given out

private:
    std::unique_ptr<RecordFileReader> open(int file, int64_t firstRecord) const;

    std::string base_, ext_;
    size_t recordSize_;
    int file_, lastFile_;
    int64_t lastRecord_;
    std::unique_ptr<RecordFileReader> reader_;
};

}  // namespace viewer
