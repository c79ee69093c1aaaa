#pragma once
// "logconf.cfg": written in the current folder while the analyzer is
// configured, then copied to the root of the project's drive.

namespace agent {

inline constexpr const char* kProjectNameWithLineBreak = "The project name must not contain a line break";

// Writes the file, running the configuration sequence, and copies it. False
// (after its message) when the start must end: the file could not be opened,
// written or closed, or a logger start could not copy it; and, before the
// file is touched, when the project name holds a line break. A PC start whose
// copy fails goes on without it: the root of a POSIX system drive is not
// writable for a normal user, and the PC recording does not need the copy.
bool writeLoggerConfiguration(bool loggerStart);

// The reason shown for a failed write, by the formatting I/O error code.
const char* loggerConfigWriteReason(int ioError);

}  // namespace agent
