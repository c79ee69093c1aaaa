#pragma once
// Whole files written under a temporary name ("<path>.part") and renamed
// when complete, so a copy cut short is never taken for a whole file.
#include <cstddef>
#include <string>

namespace viewer {

bool copyWholeFile(const std::string& from, const std::string& to);
bool writeWholeFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace viewer
