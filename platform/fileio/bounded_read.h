#pragma once
// Reading a project file whose format bounds its size: never more than the
// format allows, and a file larger than that is refused before it is read, so
// a huge or sparse file under a project's name costs neither time nor memory.
#include <cstddef>
#include <string>
#include <vector>

namespace fileio {

// Reads the first maxBytes bytes of a plain file (all of it when it is
// shorter) into bytes. size, when given, receives the size the file had when
// it was opened. False when the file cannot be opened or read.
bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes,
                   long long* size = nullptr);

// Reads a plain file of at most maxBytes whole. A larger file is refused
// (false, LastErrorReason() "File too large") before any of it is read.
bool ReadFileAtMost(const std::string& path, long long maxBytes, std::vector<unsigned char>& bytes);

}  // namespace fileio
