#pragma once
// Files created new. Whatever stands at the name (a file, a link planted in a
// shared project folder, a FIFO) is taken away, never followed nor opened,
// and the file is created exclusively, so nothing the programs write can land
// in another file or a device.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio {

// Creates path as a new, empty plain file open for reading and writing, for
// files that stay open and grow (a recording's parts); a folder at path is
// left and fails the call. A handle, or -1 with the reason in
// LastErrorReason().
[[nodiscard]] int CreateNewFile(const std::string& path, FileType type);

}  // namespace fileio
