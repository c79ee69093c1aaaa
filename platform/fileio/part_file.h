#pragma once
// A file written under a temporary name (its path with ".part" added) and
// renamed to its own name only when it is complete, so that a file cut short
// by a failure or a cancel never takes the place of a whole one.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio {

class PartFile {
public:
    // Opens the temporary file for writing, emptied; isOpen() tells whether it could.
    PartFile(std::string path, FileType type);
    // Closes and removes the temporary file unless commit() renamed it.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    int handle() const { return handle_; }  // -1 once closed
    // Closes and renames; false, with the temporary file removed, when it was
    // not open or the close or the rename failed.
    bool commit();
    bool committed() const { return committed_; }
    // Closes and removes the temporary file.
    void discard();

private:
    std::string path_, temp_;
    int handle_ = -1;
    bool committed_ = false;
};

}  // namespace fileio
