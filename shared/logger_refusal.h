#pragma once
// The note the stand-alone logger leaves at the root of its drive when it
// does not take a configuration, for the agent to show: one line naming the
// project (or the configuration file) and why. The logger removes it when it
// takes a configuration, so a note always speaks of the last one it looked at.
#include <optional>
#include <string>

namespace kd {

inline constexpr const char* kLoggerRefusalFile = "logconf.err";
// A note is one line; what a reader takes of one is bounded.
inline constexpr long kLoggerRefusalMaxBytes = 1024;

// Writes the note; false when it could not be written.
bool writeLoggerRefusal(const std::string& drive, const std::string& note);
// Removes a note; false when one is there and stays.
bool removeLoggerRefusal(const std::string& drive);
// The note at the root of the drive; nothing when there is none (or none
// that is a plain file).
std::optional<std::string> readLoggerRefusal(const std::string& drive);

}  // namespace kd
