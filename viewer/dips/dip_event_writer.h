#pragma once
// Streams one open dip or swell into its file. The bytes are buffered, and the
// file is created only when the buffer fills or the event is kept, so a short
// event that is dropped never touches the disk. The file is written under a
// temporary name and renamed when the event ends.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/fileio/part_file.h"
#include "viewer/dips/dip_swell_file.h"
#include "writer/write_failure.h"

namespace viewer {

class DipEventWriter {
public:
    DipEventWriter() = default;
    ~DipEventWriter();
    DipEventWriter(const DipEventWriter&) = delete;
    DipEventWriter& operator=(const DipEventWriter&) = delete;

    // Head (its duration is a placeholder), the 100 history triplets (the last
    // one is the event's first half-wave) and the first event triplet.
    void open(std::string path, const DipSwellHead& head, std::span<const Triplet> history);
    void append(const Triplet& t);
    // Writes the duration and closes. keep false deletes the file; a failed
    // write deletes it too. True when the file is kept whole.
    bool finish(float duration, bool keep);
    // Closes and deletes the file of an event that did not end.
    void abandon();
    bool isOpen() const { return open_; }
    bool failed() const { return failed_; }
    // The file and the reason of the first failure.
    const writer::WriteFailure& failure() const { return failure_; }

private:
    void flush();
    void fail();

    std::string path_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<fileio::PartFile> file_;
    writer::WriteFailure failure_;
    bool open_ = false;
    bool failed_ = false;
};

}  // namespace viewer
