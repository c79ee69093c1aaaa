#pragma once
// A file opened to be overwritten in place, so that its blocks serve again
// instead of being freed and allocated anew. Only a plain file with one link
// is taken: a link is never followed, and a file with a second name (a hard
// link planted beside it) is left alone, since writing it would change the
// other name's contents too.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio {

// Opens path for reading and writing at its start, without truncating it; -1
// when it is missing or is anything but a plain file with a single link (the
// caller then creates the file new, create_file.h). Nothing that is not a
// plain file is opened.
[[nodiscard]] int OpenFileForReuse(const std::string& path, FileType type);

}  // namespace fileio
