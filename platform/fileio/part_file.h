#pragma once
// A file written under a temporary name (its path with ".part" added) and
// renamed to its own name only when it is complete, so that a file cut short
// by a failure or a cancel never takes the place of a whole one. The
// temporary file is created new (create_file.h) and the rename replaces
// whatever entry stands at the name, a link too, without following it: every
// file the programs write whole goes this way.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio {

class PartFile {
public:
    // Whether the file at the name may lend its blocks: it is renamed to the
    // temporary name and overwritten there from the start when it is a plain
    // file with one link (reuse_file.h); anything else is created new.
    enum class Blocks { New, ReuseOld };

    // Creates the temporary file for writing; isOpen() tells whether it could.
    PartFile(std::string path, FileType type, Blocks blocks = Blocks::New);
    // Closes and removes the temporary file unless commit() renamed it.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool isOpen() const { return handle_ >= 0; }
    int handle() const { return handle_; }  // -1 once closed
    const std::string& path() const { return path_; }
    // For a writer that opens the temporary file by its name itself.
    const std::string& temporaryPath() const { return temp_; }
    // Closes and renames; false, with the temporary file removed, when it was
    // not open or the close or the rename failed. LastErrorReason() keeps the
    // reason. A file written over an old one is first cut where the writing
    // ended (the writes must have gone front to back).
    bool commit();
    bool committed() const { return committed_; }
    // Closes and removes the temporary file; LastErrorReason() is kept.
    void discard();

private:
    std::string path_, temp_;
    int handle_ = -1;
    bool reused_ = false, committed_ = false;
};

}  // namespace fileio
