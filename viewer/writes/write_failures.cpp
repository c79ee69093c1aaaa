/*
 * Keeps every reported write failure in a process-wide list guarded by a mutex and shows each
 * failure in a popup.
 */
#include "viewer/writes/write_failures.h"

#include <mutex>

#include "platform/ui/popup.h"

namespace viewer {
namespace {

std::mutex failuresMutex;
std::vector<writer::WriteFailure> failures;

}  // namespace

void reportWriteFailure(const writer::WriteFailure& failure) {
    {
        std::lock_guard lock(failuresMutex);
        failures.push_back(failure);
    }
    ui::MessagePopup("Error", writer::describe(failure));
}

void reportWriteFailure(const std::string& path) { reportWriteFailure(writer::lastFailureOf(path)); }

std::vector<writer::WriteFailure> writeFailures() {
    std::lock_guard lock(failuresMutex);
    // Returns a copy made under the lock, so callers can read it while new failures are added.
    return failures;
}

}  // namespace viewer
