#pragma once
// A text file written line by line (each line ended by CR LF) under a
// temporary name and renamed when it is complete, so that a file cut short by
// a failure never takes the place of a whole one.
#include <string>

#include "platform/fileio/part_file.h"
#include "writer/write_failure.h"

namespace viewer {

class TextFileWriter {
public:
    explicit TextFileWriter(std::string path);

    bool ok() const { return file_.isOpen() && !failed_; }
    void writeLine(const std::string& line);
    // Closes and renames; false (and no file left under the temporary name)
    // when the creation, a write, the close or the rename failed, which the
    // user is told with the file and the reason.
    bool commit();

private:
    void fail();

    fileio::PartFile file_;
    bool failed_ = false;
    writer::WriteFailure failure_;
};

}  // namespace viewer
