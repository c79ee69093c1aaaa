/*
 * Pairs a recording file's path with the file layer's last error reason, and words that failure
 * for the user.
 */
#include "writer/write_failure.h"

#include "platform/fileio/fileio.h"

namespace writer {

WriteFailure lastFailureOf(const std::string& path) { return {path, fileio::LastErrorReason()}; }

std::string describe(const WriteFailure& failure) { return failure.path + " could not be written: " + failure.reason; }

}  // namespace writer
