/*
 * Takes back a copy's writes by removing each file it lists as written.
 */
#include "viewer/copy/copy_outcome.h"

#include "platform/fileio/fileio.h"

namespace viewer {

void removeWritten(const CopyOutcome& outcome) {
    for (const std::string& path : outcome.written) fileio::RemoveIfExists(path);
}

}  // namespace viewer
