#pragma once
// A file of a recording that could not be written, opened, synced or closed,
// with the system's reason: what ends the recording and what the user is told.
#include <string>

namespace writer {

struct WriteFailure {
    std::string path;
    std::string reason;  // the system's words, "No space left on device"
};

// The failure of the file layer's last call on this thread, for path.
WriteFailure lastFailureOf(const std::string& path);

// "PATH could not be written: REASON".
std::string describe(const WriteFailure& failure);

}  // namespace writer
