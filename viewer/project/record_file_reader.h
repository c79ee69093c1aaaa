#pragma once
// Sequential reading of fixed-size records in large blocks: one file from a
// given record on, or a run of numbered part files. Only whole records are
// given out; a short last record (a file still being written) ends the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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

private:
    bool fill();

    int handle_ = -1;
    size_t recordSize_;
    int64_t remaining_;  // records still to give out; negative = no limit
    std::vector<uint8_t> block_;
    size_t blockRecords_ = 0;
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
    std::string base_, ext_;
    size_t recordSize_;
    int file_, lastFile_;
    int64_t firstRecord_, lastRecord_;
    bool opened_ = false;
    std::unique_ptr<RecordFileReader> reader_;
};

}  // namespace viewer
