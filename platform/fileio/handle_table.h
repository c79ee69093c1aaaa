#pragma once
// The handle table behind the run-time's file functions, for the files of
// this folder that open their descriptors in their own way.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio::detail {

// Stands in for an errno when a path is there but is no plain file.
inline constexpr int kNotPlainFile = -1;

// Takes over fd as a run-time handle. Reads through it end at readLimit bytes
// from the start of the file when readLimit is not negative.
int registerHandle(int fd, FileType type, const std::string& path, long long readLimit);
// Records e (an errno, or kNotPlainFile) as this thread's last failure.
void failWith(int e);

}  // namespace fileio::detail
