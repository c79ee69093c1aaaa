#pragma once
// A text file written line by line (each line ended by CR LF) under a
// temporary name and renamed when it is complete, so that a file cut short by
// a failure never takes the place of a whole one.
#include <string>

namespace viewer {

class TextFileWriter {
public:
    explicit TextFileWriter(std::string path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool ok() const { return handle_ >= 0 && !failed_; }
    void writeLine(const std::string& line);
    // Closes and renames; false (and no file left under the temporary name)
    // when a write, the close or the rename failed.
    bool commit();

private:
    std::string path_, temp_;
    int handle_ = -1;
    bool failed_ = false;
};

}  // namespace viewer
